#include "app/views/date_picker_vm.h"

namespace mirelto {

void DatePickerModel::setMinimumDate(const QString &iso) {
    first_ = dateFromIso(iso);
    select(selected_);
    notify();
}

void DatePickerModel::setMaximumDate(const QString &iso) {
    last_ = dateFromIso(iso);
    select(selected_);
    notify();
}

void DatePickerModel::setTodayDate(const QString &iso) {
    const QDate d = dateFromIso(iso);
    today_ = d.isValid() ? d : QDate::currentDate();
    notify();
}

bool DatePickerModel::canGoBack() const {
    const QDate prev = selected_.addMonths(-1);
    return monthHasSelectableDay(prev.year(), prev.month(), first_, last_);
}

bool DatePickerModel::canGoForward() const {
    const QDate next = selected_.addMonths(1);
    return monthHasSelectableDay(next.year(), next.month(), first_, last_);
}

void DatePickerModel::reset(const QString &initial) {
    const QDate d = dateFromIso(initial);
    selected_ = clampDate(d.isValid() ? d : first_, first_, last_);
    if (!selected_.isValid()) selected_ = clampDate(today_, first_, last_);
    notify();
}

void DatePickerModel::moveDays(int days) { select(shiftDays(selected_, days, first_, last_)); }

void DatePickerModel::moveMonths(int months) {
    select(shiftMonths(selected_, months, first_, last_));
}

bool DatePickerModel::selectDay(int year, int month, int day) {
    if (!isSelectable(year, month, day)) return false;
    select(QDate(year, month + 1, day));
    return true;
}

bool DatePickerModel::isSelectable(int year, int month, int day) const {
    const QDate d(year, month + 1, day);
    return d.isValid() && clampDate(d, first_, last_) == d;
}

bool DatePickerModel::isSelected(int year, int month, int day) const {
    return QDate(year, month + 1, day) == selected_;
}

bool DatePickerModel::isToday(int year, int month, int day) const {
    return QDate(year, month + 1, day) == today_;
}

void DatePickerModel::select(QDate d) {
    const QDate next = clampDate(d.isValid() ? d : today_, first_, last_);
    if (next == selected_) return;
    selected_ = next;
    notify();
}

}  // namespace mirelto
