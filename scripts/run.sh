#!/usr/bin/env bash
# Sets up, builds optimised and runs the host program with the arguments given. Without
# arguments it runs a short demonstration on a sample image made in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNOLIX_TESTS=OFF -DVARNOLIX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
host="$build/varnolix_host"

if [ $# -gt 0 ]; then
  exec "$host" "$@"
fi

# ---- Demonstration --------------------------------------------------------------------------
demo=$(mktemp -d "${TMPDIR:-/tmp}/varnolix-demo-XXXXXX")
trap 'rm -rf "$demo"' EXIT
# A registry store of its own, so the demonstration leaves no one's settings changed.
export VARNOLIX_REGISTRY="$demo/registry"
cd "$demo"

step() { printf '\n$ %s\n' "$*"; }
run() { step "varnolix_host $*"; "$host" "$@" || echo "(exit status $?)"; }

# A 32 x 24 JPEG without metadata; exiv2's command-line tool writes the sample's metadata.
base64 -d > harbour.jpg <<'EOF'
/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAA0JCgsKCA0LCgsODg0PEyAVExISEyccHhcgLikxMC4pLSwzOko+MzZGNywtQFdB
RkxOUlNSMj5aYVpQYEpRUk//2wBDAQ4ODhMREyYVFSZPNS01T09PT09PT09PT09PT09PT09PT09PT09PT09PT09PT09PT09P
T09PT09PT09PT09PT0//wAARCAAYACADAREAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAA
AgEDAwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6
Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXG
x8jJytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREA
AgECBAQDBAcFBAQAAQJ3AAECAxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5
OkNERUZHSElKU1RVVldYWVpjZGVmZ2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPE
xcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq8vP09fb3+Pn6/9oADAMBAAIRAxEAPwDVr1jzgoA2q/Oj6MKAOW/tH/pj/wCPf/Wr
7P8AtD+7+P8AwD5rmD+0f+mP/j3/ANaj+0P7v4/8AOYm/wCEq/6cf/Iv/wBavn/7O/vfh/wT0v7R/u/j/wAAP+Eq/wCnH/yL
/wDWo/s7+9+H/BD+0f7v4/8AAMqu48oKAKFaFBQB/9k=
EOF
cp harbour.jpg copy.jpg
exiv2 -M"set Exif.Image.Make Ostrevan Optics" -M"set Exif.Image.Model OX-400" \
  -M"set Exif.Photo.ExposureTime 1/250" -M"set Exif.Photo.FNumber 28/5" \
  -M"set Iptc.Application2.Headline Harbour at dawn" -M"set Iptc.Application2.Keywords harbour" \
  -M"set Xmp.dc.title lang=x-default Harbour at dawn" harbour.jpg
exiv2 -M"set Exif.Image.Model Z-1" copy.jpg
echo "Demonstration in $demo: harbour.jpg carries EXIF, IPTC and XMP; copy.jpg only a model name."

run register
run menu harbour.jpg copy.jpg
run export-xml harbour.jpg
step "head -n 12 harbour.jpg.xml"
head -n 12 harbour.jpg.xml
run import-xml --from harbour.jpg.xml copy.jpg
step "exiv2 -q -pa copy.jpg"
exiv2 -q -pa copy.jpg || true
run export-csv copy.jpg
step "cat copy.jpg.txt"
cat copy.jpg.txt
run page copy.jpg
run edit --set "Artist=A. Photographer" --set "IPTC General:Credit=Ostrevan Press" harbour.jpg copy.jpg
run clear harbour.jpg
step "exiv2 -q -pa harbour.jpg"
exiv2 -q -pa harbour.jpg || true
echo "(nothing left)"
printf 'not an image' > broken.jpg
run export-xml harbour.jpg broken.jpg
run unregister
