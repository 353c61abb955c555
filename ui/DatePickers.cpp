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

void TakeTimeOfDay(const QDateTimeEdit* from, QDateTimeEdit* to) {
    const QDateTime target(to->dateTime().date(), from->dateTime().time(), Qt::UTC);
    if (target == to->dateTime())
        return;
    const QSignalBlocker block(to);
    to->setDateTime(target);
}

void TakeDate(const QDateTimeEdit* from, QDateTimeEdit* to) {
    const QDateTime target(from->dateTime().date(), to->dateTime().time(), Qt::UTC);
    if (target == to->dateTime())
        return;
    const QSignalBlocker block(to);
    to->setDateTime(target);
}
