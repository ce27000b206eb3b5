// The shell's property sheet for a selection, as the host plays it: the module's page shown as
// text, tab by tab, and the page's "Edit Exif/Iptc" answered from the command line.
#pragma once

#include "host/shellhost.h"

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <vector>

enum class EditActionKind {
    Set,     // types text into the field
    Clear,   // empties the field
    Date,    // the field's date dialog: "Set up new (date / time)" with both pickers
    Shift,   // the field's date dialog: add or subtract days and a time
    Coord,   // the field's coordinate dialog: one form's boxes, "None", or nothing touched
    Cancel,  // Cancel in place of OK at the end
};

enum class CoordAnswer {
    Untouched,  // OK on the dialog as it opens
    None,
    DegMinSec,  // three boxes
    DegMin,     // two boxes
    Decimal,    // one box
};

// One thing a person does in the edit dialog. The label names the field, optionally preceded by
// its tab's text and ":" ("IPTC General:Copyright").
struct EditAction
{
    EditActionKind kind = EditActionKind::Set;
    CStringA label;
    CStringA text;                 // Set: what is typed; Shift: the day count typed
    SYSTEMTIME time{};             // Date: the date and time; Shift: the time of day
    char sign = 0;                 // Shift: '+' adds, '-' subtracts
    CoordAnswer coord = CoordAnswer::Untouched;
    std::vector<CStringA> numbers;  // Coord: typed into the form's boxes, left to right
};

// The action of an option ("--set", "--clear", "--date", "--shift", "--coord") and its argument;
// false with the reason in problem when the argument is not of the option's form.
bool ParseEditAction(const CStringA& option, const CStringA& argument, EditAction& out, CStringA& problem);

enum class EditOutcome {
    Edited,       // OK or Cancel was pressed as asked; the page was printed again
    FilesFailed,  // the batch reported files that could not be processed; the page was printed
    Refused,      // an action or OK was refused, or could not be done: Cancel, nothing written
    NoPage,       // the module added no page, or the page opened no edit dialog
};

// Adds the module's page to a property sheet for the selected object and prints every tab of it.
// False (with the reason printed) when the module adds no page.
bool ShowPropertyPage(CShellHost& host);

// Shows the page, presses "Edit Exif/Iptc", does the actions in order and presses OK (or Cancel),
// then prints the page again. A refusal is printed with its tab, field and the dialog's beep or
// message; Cancel is then pressed in every dialog that is open.
EditOutcome EditOnPropertyPage(CShellHost& host, const std::vector<EditAction>& actions);
