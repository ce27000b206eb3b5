// TinyXML reads each nested element one level deeper on the stack, with no bound of its own: a
// document of a few kilobytes nested some thousands deep overflows the stack. So the nesting of a
// document is measured before it is parsed, by a scan that keeps its open elements in a list of
// its own and reads every other construct (comments, CDATA sections, declarations, processing
// instructions and other "<!" markup, attribute values, text) with the parser's own readers.
// Where the parser reads markup otherwise than XML does (a processing instruction or a DOCTYPE
// ends at its first '>', a UTF-8 lead byte takes the bytes after it along), the scan follows the
// parser, so the depth it finds is the depth to which the parser would recurse.
#pragma once

#include "platform/strings.h"

// The deepest nesting of elements that TiXmlDocument::Parse reaches on text (with its default
// encoding handling and white-space condensing as it is set now), an element counting from its
// start tag; limit + 1 as soon as the nesting passes limit. -1 when the parser would stop at an
// error before that, when it would read past the end of text (a UTF-8 character cut off by the
// end), or when text holds a NUL byte (which XML does not allow and the parser takes for the end).
int MeasureXmlNesting(const CStringA& text, int limit);
