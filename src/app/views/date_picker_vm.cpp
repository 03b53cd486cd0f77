/*
 * Feeds a calendar grid and its captions from four dates: two bounds, today and the selected day.
 * When one of them changes, notify() rebuilds the month's cells from all four before it emits
 * changed(), so bindings read a grid that matches the dates. Moves go through select(), which
 * keeps the day within the bounds and is silent when nothing changes; reset() clamps by itself and
 * notifies in either case.
 */
#include "app/views/date_picker_vm.h"

namespace mirelto {

int DatePickerDaysModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(days_.size());
}

QVariant DatePickerDaysModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= days_.size()) return {};
    const DatePickerDay &d = days_[index.row()];
    switch (role) {
    case dayRole: return d.day;
    case isoDateRole: return d.isoDate;
    case inMonthRole: return d.inMonth;
    case todayRole: return d.today;
    case selectedRole: return d.selected;
    case selectableRole: return d.selectable;
    default: return {};
    }
}

QHash<int, QByteArray> DatePickerDaysModel::roleNames() const {
    return {{dayRole, "day"},           {isoDateRole, "isoDate"},   {inMonthRole, "inMonth"},
            {todayRole, "today"},       {selectedRole, "selected"}, {selectableRole, "selectable"}};
}

void DatePickerDaysModel::assign(const QList<DatePickerDay> &days) {
    if (days == days_) return;
    if (days.size() != days_.size()) {
        // Taken on the first fill, from no cells to a full month: dataChanged can't tell a view
        // that the row count is different.
        beginResetModel();
        days_ = days;
        endResetModel();
        return;
    }
    days_ = days;
    // Two empty lists are equal and have returned above, so there is at least one cell here and
    // the last index is valid.
    emit dataChanged(index(0), index(int(days_.size()) - 1));
}

DatePickerModel::DatePickerModel(QObject *parent)
    : QObject(parent), days_(new DatePickerDaysModel(this)) {
    days_->assign(datePickerMonthDays(selected_, today_, first_, last_));
}

void DatePickerModel::notify() {
    days_->assign(datePickerMonthDays(selected_, today_, first_, last_));
    emit changed();
}

void DatePickerModel::setMinimumDate(const QString &iso) {
    first_ = dateFromIso(iso);
    // Brings the selection inside the new bound. select() stays silent when the day doesn't move,
    // so notify() has to follow: the cells are computed from the bounds too.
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
    // addMonths() shortens the day to the month's length, so 31 March gives the last day of
    // February and never skips a month.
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
    // first_ is null until a minimum is set, so an unreadable text can leave no date here; today
    // then takes its place.
    if (!selected_.isValid()) selected_ = clampDate(today_, first_, last_);
    notify();
}

void DatePickerModel::moveDays(int days) { select(shiftDays(selected_, days, first_, last_)); }

void DatePickerModel::moveMonths(int months) {
    select(shiftMonths(selected_, months, first_, last_));
}

bool DatePickerModel::selectDate(const QString &iso) {
    const QDate d = dateFromIso(iso);
    // A day that clamping would move lies outside the bounds. It is refused here, whereas select()
    // would pull it inside.
    if (!d.isValid() || clampDate(d, first_, last_) != d) return false;
    select(d);
    return true;
}

void DatePickerModel::select(QDate d) {
    const QDate next = clampDate(d.isValid() ? d : today_, first_, last_);
    if (next == selected_) return;
    selected_ = next;
    notify();
}

}  // namespace mirelto
