// The shell's property sheet for a selection, as the host plays it: the module's page shown as
// text, tab by tab, and the page's "Edit Exif/Iptc" answered from the command line.
#pragma once

#include "host/shellhost.h"

#include "platform/strings.h"

#include <vector>

// One field of the edit dialog as a person fills it: the field's label, optionally preceded by
// its tab's text and ":" ("IPTC General:Copyright"), and the text to put in (empty to clear).
struct EditFieldAnswer
{
    CStringA label;
    CStringA text;
};

// Adds the module's page to a property sheet for the selected object and prints every tab of it.
// False (with the reason printed) when the module adds no page.
bool ShowPropertyPage(CShellHost& host);

// Shows the page, presses "Edit Exif/Iptc", fills the fields and presses OK, then prints the page
// again. False (with the reason printed) when a field is not found, cannot be typed into, or the
// dialog refuses a value (it is then cancelled and no file is touched).
bool EditOnPropertyPage(CShellHost& host, const std::vector<EditFieldAnswer>& answers);
