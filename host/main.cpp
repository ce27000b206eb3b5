// The host program: stands in for the shell and drives the Varnolix Pro module from the command
// line. Message boxes and file dialogs are printed on standard output.
#include "host/pagehost.h"
#include "host/shellhost.h"

#include "imilib/results.h"
#include "platform/eventlog.h"
#include "platform/failurereport.h"
#include "platform/modload.h"
#include "platform/regstore.h"
#include "platform/shell.h"
#include "shellext/failedfiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The last paragraph of kUsage tells users what these mean, so the two have to change together.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Printed on standard output for --help and on standard error by Usage. The verbs and options are
// matched in kCommands and Run, not derived from this text, so a new one has to be entered in both
// places.
constexpr const char* kUsage =
    "usage: varnolix_host VERB [FILE...]\n"
    "Drives the Varnolix Pro module as the shell does: the files are the selection, and a\n"
    "command is the module's context-menu item of that name.\n"
    "\n"
    "  register                      register the module (class, handlers, type library)\n"
    "  unregister                    remove its registration\n"
    "  menu FILE...                  print the context menu with the module's items and offsets\n"
    "  export-xml FILE...            Export Exif/Iptc Info > XML: writes FILE.xml beside each image\n"
    "  export-csv FILE...            Export Exif/Iptc Info > CSV: writes FILE.txt beside each image\n"
    "  import-xml [--from F] FILE... Import Exif/Iptc Info > XML: applies the XML file F to each image\n"
    "  import-csv [--from F] FILE... Import Exif/Iptc Info > CSV: applies the text file F to each image\n"
    "  clear FILE...                 Clear Exif/Iptc/Xmp Info: removes EXIF, IPTC and XMP from each image\n"
    "  page FILE...                  the property page of the selection (its first file), tab by tab\n"
    "  edit ACTION... FILE...        the page's Edit Exif/Iptc: does the actions in the order given,\n"
    "                                presses OK, and so writes the changed fields into every file;\n"
    "                                then prints the page again. L is a field's label\n"
    "                                (\"IPTC General:Copyright\" names the tab too):\n"
    "    --set L=T                   types T into the field (a reference field takes the text of\n"
    "                                one of its entries, a time picker HH:MM:SS)\n"
    "    --clear L                   empties the field (unchecks a time picker)\n"
    "    --date \"L=YYYY-MM-DD HH:MM:SS\"\n"
    "                                the field's date dialog: \"Set up new (date / time)\"\n"
    "    --shift L=+D/HH:MM:SS       the field's date dialog: D days and the time added to each\n"
    "                                file's own date; L=-D/HH:MM:SS subtracts them\n"
    "    --coord \"L=D M S\"           the field's coordinate dialog in the form of the text:\n"
    "                                \"D M S\", \"D M.M\" or \"D.D\"; L=none chooses None, L= presses\n"
    "                                OK without touching anything\n"
    "    --cancel                    presses Cancel instead of OK at the end\n"
    "  --help                        this text\n"
    "\n"
    "F answers the import's file dialog; without --from the dialog is cancelled. An edit action\n"
    "or OK that a dialog refuses is printed with its tab, field and the dialog's beep or message;\n"
    "Cancel is then pressed and no file is written. Message boxes and file dialogs are printed,\n"
    "in UTF-8; after \"N of M files could not be processed.\" each failed file and why is\n"
    "printed on standard error.\n"
    "Exit status: 0 done, 1 the module or a file failed, 2 usage, a --from F that is no\n"
    "regular file, or a refused edit.\n";

// A verb that ends in invoking one item of the module's context menu. The other verbs have no
// entry here and are told apart by name in Run.
struct Command
{
    const char* verb;
    // The path to the item, outermost menu text first: two texts for an item in a submenu, one for
    // an item at the top.
    std::vector<const char*> menuTexts;
    // Where this is false, Run does not recognise --from and reports it as an unknown option.
    bool takesFrom;
};

// FindCommand looks these texts up in the menu that the module builds, so a text changed there has
// to be changed here, or RunCommand reports that the menu has no such item.
const Command kCommands[] = {
    {"export-xml", {"Export Exif/Iptc Info", "XML"}, false},
    {"export-csv", {"Export Exif/Iptc Info", "CSV"}, false},
    {"import-xml", {"Import Exif/Iptc Info", "XML"}, true},
    {"import-csv", {"Import Exif/Iptc Info", "CSV"}, true},
    {"clear", {"Clear Exif/Iptc/Xmp Info"}, false},
};

// Gives the exit status back, so that a caller can report a problem and leave in one return
// statement.
int Usage(const char* problem)
{
    std::fprintf(stderr, "varnolix_host: %s\n%s", problem, kUsage);
    return kExitUsage;
}

CStringA ModulePath()
{
#ifdef VARNOLIX_MODULE_PATH
    return VARNOLIX_MODULE_PATH;
#else
    // Beside the host program.
    const CStringA program = GetModuleFileNameA(GetModuleHandleA(nullptr));
    // For /opt/a/varnolix_host the last slash is at 6 and the first 7 characters, /opt/a/, are
    // kept. Without a slash rfind gives npos, which wraps to 0 when 1 is added, so the module's
    // bare name remains.
    return program.substr(0, program.rfind('/') + 1) + "VarnolixPro.so";
#endif
}

// The file-system paths that the host knows a message may name: the selection, the file that
// answers the import's dialog (and what the dialog made of it), the settings store.
struct KnownPaths
{
    // Held for every access to paths, for adding as well as for reading the list during a
    // conversion.
    std::mutex mutex;
    std::vector<CStringA> paths;
};

KnownPaths& TheKnownPaths()
{
    // Made at the first call and destroyed after main returns, which is why main removes the
    // listeners before that.
    static KnownPaths known;
    return known;
}

void AddKnownPath(const CStringA& path)
{
    std::lock_guard<std::mutex> lock(TheKnownPaths().mutex);
    TheKnownPaths().paths.push_back(path);
}

// The module's texts converted to UTF-8; a path is the file system's bytes and is kept so.
void PrintEvent(const PlatformEvent& event)
{
    // The event is const and is only lent to the listener, so the texts are converted in a copy.
    PlatformEvent shown = event;
    shown.caption = ModuleTextToUtf8(event.caption);
    shown.detail = ModuleTextToUtf8(event.detail);
    // The path chosen in an answered dialog is remembered so that message boxes after it can name
    // it. This has to stay outside the lock taken below: AddKnownPath locks the same mutex, which
    // is not recursive, and would wait for itself.
    if (event.kind == PlatformEventKind::FileDialog && event.answer)
        AddKnownPath(event.text);
    if (event.kind == PlatformEventKind::MessageBox) {
        std::lock_guard<std::mutex> lock(TheKnownPaths().mutex);
        // The known paths go along so that their bytes are kept while the text around them is
        // converted. Only message boxes need this; the text of other events is printed unchanged.
        shown.text = ModuleTextToUtf8(event.text, TheKnownPaths().paths);
    }
    std::printf("%s\n", FormatPlatformEvent(shown).c_str());
    // Output to a pipe or file is fully buffered; flushing keeps the events in order with the
    // failure lines on standard error.
    std::fflush(stdout);
}

// A failed file's code in words, as the person who ran the command needs it.
CStringA FailureReason(HRESULT result)
{
    // The table is searched first, so its wording wins over the system's for the file errors
    // listed in it. Codes that neither knows become a plain "failed"; PrintFailedFile adds the
    // code itself in brackets.
    struct Reason
    {
        HRESULT code;
        const char* words;
    };
    static const Reason kReasons[] = {
        {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "refused: the file is read-only or may not be replaced"},
        {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION),
         "changed by another program after it was read; left as that program wrote it"},
        {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "no such file"},
        {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "no such file"},
        {HRESULT_FROM_WIN32(ERROR_FILE_INVALID), "not a regular file, or an empty one"},
        {HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "the file is too large (4 GiB or more)"},
        {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "the disk is full"},
        {E_OUTOFMEMORY, "out of memory"},
        {IMILib::IMI_E_NOIMAGE, "not an image: no image type was recognised"},
        {IMILib::IMI_E_NOTOPEN, "not an image that can be read"},
        {IMILib::IMI_E_READMETADATA, "its metadata could not be read"},
        {IMILib::IMI_E_WRITEMETADATA, "its metadata could not be written"},
        {IMILib::IMI_E_WRITEUNSUPPORTED, "images of this type cannot be written"},
        {IMILib::IMI_E_METADATATOOLARGE,
         "the metadata does not fit the image (a JPEG's Exif block holds at most 64 KB)"},
        {kShiftWithoutOwnDate, "the date shift finds no date of the file's own to move"},
        {kShiftOutOfRange, "the date shift moves its date out of range"},
    };
    for (const Reason& reason : kReasons)
        if (reason.code == result)
            return reason.words;
    // The upper half 0x8007 marks a Win32 error wrapped in an HRESULT, and the lower half is its
    // code: 0x80070013 passes the test and hands 0x13, that is 19, to ErrnoFromWin32Error. The
    // cast to unsigned is needed because a failed HRESULT is negative.
    if ((static_cast<std::uint32_t>(result) & 0xFFFF0000u) == 0x80070000u) {
        // Another file error: the system's own words for it.
        const int error = ErrnoFromWin32Error(static_cast<DWORD>(result) & 0xFFFFu);
        if (error > 0)
            return std::strerror(error);
    }
    return "failed";
}

// After the module's "could not be processed" message, each failed file with its reason.
void PrintFailedFile(const CStringA& path, HRESULT result)
{
    std::fprintf(stderr, "varnolix_host: %s: %s (%s)\n", path.c_str(), FailureReason(result).c_str(),
                 FormatResult(result).c_str());
}

// Why F cannot answer the import's file dialog, as the dialog's "file must exist" would refuse
// it; empty when it is an existing regular file.
CStringA ImportFileProblem(const CStringA& path)
{
    // stat follows symbolic links, so a link to a regular file is accepted and a dangling one is
    // reported as missing.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    // The test for a regular file would refuse a folder too; this one comes first only to give it
    // clearer words.
    if (S_ISDIR(info.st_mode))
        return "it is a folder";
    if (!S_ISREG(info.st_mode))
        return "it is not a regular file";
    return {};
}

// Needs only a loaded module: nothing is selected and no menu is built.
int RunServerVerb(CShellHost& host, bool doRegister)
{
    const HRESULT hr = doRegister ? host.Register() : host.Unregister();
    const char* what = doRegister ? "registration" : "unregistration";
    if (FAILED(hr)) {
        std::fprintf(stderr, "varnolix_host: %s failed: %s\n", what, FormatResult(hr).c_str());
        return kExitFailure;
    }
    std::printf("%s done\n", what);
    return kExitSuccess;
}

// Initialize and QueryContextMenu, as the shell does when a person opens the context menu.
int OpenContextMenu(CShellHost& host, const std::vector<CStringA>& files)
{
    // The selection has to be made before the menu is built, since the module's items are for the
    // selected files. Both the menu verb and RunCommand come through here, so they report a
    // refused selection alike.
    HRESULT hr = host.Select(files);
    if (FAILED(hr)) {
        std::fprintf(stderr, "varnolix_host: the module takes none of the files (%s)\n", FormatResult(hr).c_str());
        return kExitFailure;
    }
    hr = host.BuildMenu();
    if (FAILED(hr)) {
        std::fprintf(stderr, "varnolix_host: the module inserted no menu items (%s)\n", FormatResult(hr).c_str());
        return kExitFailure;
    }
    return kExitSuccess;
}

int RunCommand(CShellHost& host, const Command& command, const std::optional<CStringA>& from,
               const std::vector<CStringA>& files)
{
    if (const int status = OpenContextMenu(host, files); status != kExitSuccess)
        return status;
    // FindCommand sets the offset only for an item it finds, and Invoke takes that same offset, so
    // it is not used after a failed search.
    UINT offset = 0;
    if (!host.FindCommand(command.menuTexts, &offset)) {
        std::fprintf(stderr, "varnolix_host: the module's menu has no item for %s\n", command.verb);
        return kExitFailure;
    }
    // Starts from an empty queue, so that only the file queued below can answer the dialog.
    // Without --from the queue stays empty and the dialog counts as cancelled.
    ClearOpenFileAnswers();
    if (from) {
        // Checked before the command is invoked, so a bad file ends the run with the usage status
        // while the images are still untouched.
        if (const CStringA problem = ImportFileProblem(*from); !problem.empty()) {
            std::fprintf(stderr, "varnolix_host: --from %s: %s; nothing was imported\n", from->c_str(),
                         problem.c_str());
            return kExitUsage;
        }
        // Made absolute in the same way as the entry that Run adds to the known paths, so both
        // have the same spelling.
        QueueOpenFileAnswer(MakeAbsolutePath(*from));
    }
    const HRESULT hr = host.Invoke(offset);
    // Drops an answer that the command did not ask for, before the result is looked at, so it goes
    // on failure too.
    ClearOpenFileAnswers();
    if (FAILED(hr)) {
        std::fprintf(stderr, "varnolix_host: %s failed: %s\n", command.verb, FormatResult(hr).c_str());
        return kExitFailure;
    }
    return kExitSuccess;
}

// Reads the whole command line before it sets a listener or loads the module, so a usage error
// there leaves nothing half done. After that the verb decides the route: registration, property
// page, printed menu or menu command.
int Run(int argc, char** argv)
{
    if (argc < 2)
        return Usage("no verb given");
    const CStringA verb = argv[1];
    if (verb == "--help" || verb == "-h") {
        std::fputs(kUsage, stdout);
        return kExitSuccess;
    }

    // Stays null for register, unregister, page, edit and menu; the end of this function relies on
    // that to recognise menu.
    const Command* command = nullptr;
    for (const Command& known : kCommands)
        if (verb == known.verb)
            command = &known;
    const bool serverVerb = verb == "register" || verb == "unregister";
    const bool pageVerb = verb == "page" || verb == "edit";
    if (!command && !serverVerb && !pageVerb && verb != "menu")
        return Usage(("unknown verb \"" + verb + "\"").c_str());

    std::optional<CStringA> from;
    std::vector<CStringA> files;
    std::vector<EditAction> actions;
    // An option with a value moves i on itself. In "edit --set L=T a.jpg" the option is at 2, its
    // value is taken at 3, and the loop goes on with a.jpg at 4.
    for (int i = 2; i < argc; ++i) {
        const CStringA argument = argv[i];
        if (argument == "--from" && command && command->takesFrom) {
            if (i + 1 >= argc)
                return Usage("--from needs a file");
            // When --from is repeated, the last one counts.
            from = CStringA(argv[++i]);
        } else if (verb == "edit" && argument == "--cancel") {
            EditAction cancel;
            cancel.kind = EditActionKind::Cancel;
            actions.push_back(std::move(cancel));
        } else if (verb == "edit" && (argument == "--set" || argument == "--clear" || argument == "--date" ||
                                      argument == "--shift" || argument == "--coord")) {
            if (i + 1 >= argc)
                return Usage((argument + " needs a field").c_str());
            EditAction action;
            CStringA problem;
            // The action is text for the module's fields and is converted from UTF-8; file
            // arguments are kept as the bytes they came in.
            if (!ParseEditAction(argument, Utf8ToModuleText(argv[++i]), action, problem))
                return Usage(problem.c_str());
            // Kept in command-line order, because the edits are carried out in that order, with
            // --cancel taking its place among them.
            actions.push_back(std::move(action));
        } else if (argument == "--") {
            // Everything after "--" is a file, which lets a name begin with a dash. The inner loop
            // uses up the arguments, so the outer one ends with it.
            for (++i; i < argc; ++i)
                files.emplace_back(argv[i]);
        } else if (argument.size() > 1 && argument[0] == '-') {
            return Usage(("unknown option \"" + argument + "\"").c_str());
        } else {
            // A lone "-" also comes here and is taken as a file name, as the option test asks for
            // more than one character.
            files.push_back(argument);
        }
    }
    if (serverVerb && !files.empty())
        return Usage(("\"" + verb + "\" takes no files").c_str());
    if (!serverVerb && files.empty())
        return Usage(("\"" + verb + "\" needs at least one file").c_str());

    // Entered before the listeners are set, so even a message box shown while the module loads
    // finds its paths known.
    for (const CStringA& file : files)
        AddKnownPath(MakeAbsolutePath(file));
    if (from)
        AddKnownPath(MakeAbsolutePath(*from));
    AddKnownPath(RegistryStorePath());
    // Set before the module is loaded, so that events during loading are printed as well.
    SetPlatformEventListener(&PrintEvent);
    SetFailedFileListener(&PrintFailedFile);
    // Local to this function, so it is destroyed on every return while the listeners are still in
    // place; main removes them afterwards.
    CShellHost host;
    CStringA error;
    if (!host.Load(ModulePath(), &error)) {
        std::fprintf(stderr, "varnolix_host: cannot load the module: %s\n", error.c_str());
        return kExitFailure;
    }
    if (serverVerb)
        return RunServerVerb(host, verb == "register");
    if (pageVerb) {
        // The property page works from the selection alone, so no context menu is built for it.
        if (const HRESULT hr = host.Select(files); FAILED(hr)) {
            std::fprintf(stderr, "varnolix_host: the module takes none of the files (%s)\n", FormatResult(hr).c_str());
            return kExitFailure;
        }
        if (verb == "page")
            return ShowPropertyPage(host) ? kExitSuccess : kExitFailure;
        // A refused edit gives the usage status, since no file was written; a file that failed or
        // a page that did not appear gives the failure status. With no default label, a compiler
        // can warn about an outcome that has no case.
        switch (EditOnPropertyPage(host, actions)) {
        case EditOutcome::Edited: return kExitSuccess;
        case EditOutcome::Refused: return kExitUsage;
        case EditOutcome::FilesFailed:
        case EditOutcome::NoPage: return kExitFailure;
        }
        // Reached only with a value outside the named outcomes.
        return kExitFailure;
    }
    // The registration and page verbs have returned by now, so a null command can only mean menu.
    if (!command) {
        if (const int status = OpenContextMenu(host, files); status != kExitSuccess)
            return status;
        const CStringA menu = CShellHost::FormatMenu(host.GetMenu(), CShellHost::kFirstCommand, CShellHost::kLastCommand);
        // The menu text goes out with fputs, not as a printf format, so a percent sign in an item
        // stays as it is.
        std::fputs(ModuleTextToUtf8(menu).c_str(), stdout);
        return kExitSuccess;
    }
    return RunCommand(host, *command, from, files);
}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with EFBIG and the file is handled like any other
    // failed write; by default the signal would end the host with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = Run(argc, argv);
    // By now the host is gone. Removing the listeners here, before static objects are destroyed,
    // keeps a late event from reaching PrintEvent after its list of known paths has been
    // destroyed.
    SetPlatformEventListener({});
    SetFailedFileListener({});
    return status;
}
