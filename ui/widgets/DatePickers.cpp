#include "DatePickers.h"

#include "MomentsQt.h"
#include "PickerClick.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

void SetupTimePicker(QDateTimeEdit* picker) {
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(LongTimeFormat());
    SelectSectionOnClick(picker);
}

void SetupDatePicker(QDateTimeEdit* picker) {
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(PickerDateFormat());
    picker->setCalendarPopup(true);
    SelectSectionOnClick(picker);
}

TMoment PickerMoment(const QDateTimeEdit* picker) {
    return DateTimeToMoment(picker->dateTime());
}

void SetPickerMoment(QDateTimeEdit* picker, TMoment moment) {
    const QSignalBlocker block(picker);
    picker->setDateTime(MomentToDateTime(moment));
}

namespace {
// Shows a date/time the picker does not show yet, without telling its
// listeners.
void ShowQuietly(QDateTimeEdit* picker, const QDateTime& target) {
    if (target == picker->dateTime())
        return;
    const QSignalBlocker block(picker);
    picker->setDateTime(target);
}
} // namespace

void TakeTimeOfDay(const QDateTimeEdit* from, QDateTimeEdit* to) {
    ShowQuietly(to, QDateTime(to->dateTime().date(), from->dateTime().time(), Qt::UTC));
}

void TakeDate(const QDateTimeEdit* from, QDateTimeEdit* to) {
    ShowQuietly(to, QDateTime(from->dateTime().date(), to->dateTime().time(), Qt::UTC));
}
