#pragma once
// Click-and-type in a date or time picker: a click into the picker's text
// selects the section under it (hours, minutes, day, year ...), so the digits
// typed next replace that section. Without this a click only places the
// cursor, and digits typed in the middle of a full section are refused.

class QDateTimeEdit;

// A drag that selects text, and clicks on the picker's buttons, are left as
// they are.
void SelectSectionOnClick(QDateTimeEdit* picker);
