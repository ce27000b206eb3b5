// The ordered list of the maker-note groups.
#include "catalogue/makernote_rows.h"
#include "catalogue/makernotes.h"

namespace catalogue {

const GroupDef kMakerNoteGroups[kMakerNoteGroupCount] = {
    Group(12, "CanonMN", kCanonMNRows),
    Group(13, "CanonCS", kCanonCSRows),
    Group(14, "CanonSI", kCanonSIRows),
    Group(15, "CanonCF", kCanonCFRows),
    Group(16, "CanonPI", kCanonPIRows),
    Group(17, "CanonPaI", kCanonPaIRows),
    Group(18, "FujifilmMN", kFujifilmMNRows),
    Group(19, "MinoltaMN", kMinoltaMNRows),
    Group(20, "Minolta5DCS", kMinolta5DCSRows),
    Group(21, "Minolta7DCS", kMinolta7DCSRows),
    EmptyGroup(22, "MinoltaOldCS"),
    Group(23, "MinoltaNewCS", kMinoltaNewCSRows),
    Group(24, "Nikon1MN", kNikon1MNRows),
    Group(25, "Nikon2MN", kNikon2MNRows),
    Group(26, "Nikon3MN", kNikon3MNRows),
    EmptyGroup(27, "Nikon Preview"),
    Group(28, "OlympusMN", kOlympusMNRows),
    EmptyGroup(29, "Olympus2MN"),
    Group(30, "OlympusCsMN", kOlympusCsMNRows),
    Group(31, "OlympusEqMN", kOlympusEqMNRows),
    Group(32, "OlympusRdMN", kOlympusRdMNRows),
    Group(33, "OlimpusRd2MN", kOlimpusRd2MNRows),
    Group(34, "OlympusIpMN", kOlympusIpMNRows),
    Group(35, "OlympusFiMN", kOlympusFiMNRows),
    Group(36, "OlympusFe1MN", kOlympusFe1MNRows),
    EmptyGroup(37, "OlympusFe2MN"),
    EmptyGroup(38, "OlympusFe3MN"),
    EmptyGroup(39, "OlympusFe4MN"),
    EmptyGroup(40, "OlympusFe5MN"),
    EmptyGroup(41, "OlympusFe6MN"),
    EmptyGroup(42, "OlympusFe7MN"),
    EmptyGroup(43, "OlympusFe8MN"),
    EmptyGroup(44, "OlympusFe9MN"),
    Group(45, "OlympusRiMN", kOlympusRiMNRows),
    Group(46, "PanasonicMN", kPanasonicMNRows),
    Group(47, "PanasonicRawMN", kPanasonicRawMNRows),
    Group(48, "PentaxMN", kPentaxMNRows),
    Group(49, "SigmaMN", kSigmaMNRows),
    Group(50, "SonyMN", kSonyMNRows),
};

}  // namespace catalogue
