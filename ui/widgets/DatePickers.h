#pragma once
// The date and time pickers: how they show a moment, and the pairs that share
// one (a time picker and the date picker beside it).

#include "flight/Moments.h"

class QDateTimeEdit;

// A time picker shows the long time format, a date picker the short date
// format with a calendar; both in UTC used as a plain wall clock, and a click
// selects the section under it.
void SetupTimePicker(QDateTimeEdit* picker);
void SetupDatePicker(QDateTimeEdit* picker);

// The moment a picker shows, and a moment shown without telling the
// picker's listeners.
TMoment PickerMoment(const QDateTimeEdit* picker);
void SetPickerMoment(QDateTimeEdit* picker, TMoment moment);

// The partner picker takes the time of day, or the date, of the changed one;
// the partner's listeners are not told.
void TakeTimeOfDay(const QDateTimeEdit* from, QDateTimeEdit* to);
void TakeDate(const QDateTimeEdit* from, QDateTimeEdit* to);
