#pragma once

#include "app/views/date_picker.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The state of one DatePickerDialog: the bounds, the selected day and the month shown (always
// the selected day's). Dates are ISO texts on the QML side; months are 0-based, as MonthGrid
// counts them.
class DatePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString minimumDate READ minimumDate WRITE setMinimumDate NOTIFY changed)
    Q_PROPERTY(QString maximumDate READ maximumDate WRITE setMaximumDate NOTIFY changed)
    Q_PROPERTY(QString todayDate READ todayDate WRITE setTodayDate NOTIFY changed)
    Q_PROPERTY(QString selectedDate READ selectedDate NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    // Grows with every change, for bindings over the functions below.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    using QObject::QObject;

    QString minimumDate() const { return isoDateText(first_); }
    QString maximumDate() const { return isoDateText(last_); }
    QString todayDate() const { return isoDateText(today_); }
    QString selectedDate() const { return isoDateText(selected_); }
    void setMinimumDate(const QString &iso);
    void setMaximumDate(const QString &iso);
    void setTodayDate(const QString &iso);

    int year() const { return selected_.year(); }
    int month() const { return selected_.month() - 1; }
    QString monthTitle() const { return datePickerMonthTitle(selected_.year(), selected_.month()); }
    QString headline() const { return mediumDateText(selected_); }
    bool canGoBack() const;
    bool canGoForward() const;
    int revision() const { return revision_; }

    // Selects `initial` brought into the bounds (the first bound when it is not a date).
    Q_INVOKABLE void reset(const QString &initial);
    Q_INVOKABLE void moveDays(int days);
    Q_INVOKABLE void moveMonths(int months);
    // Selects a day of the grid (month 0-based); false, and nothing changes, outside the bounds.
    Q_INVOKABLE bool selectDay(int year, int month, int day);
    Q_INVOKABLE bool isSelectable(int year, int month, int day) const;
    Q_INVOKABLE bool isSelected(int year, int month, int day) const;
    Q_INVOKABLE bool isToday(int year, int month, int day) const;

signals:
    void changed();

private:
    void notify() {
        ++revision_;
        emit changed();
    }
    void select(QDate d);
    QDate first_;
    QDate last_;
    QDate today_ = QDate::currentDate();
    QDate selected_ = QDate::currentDate();
    int revision_ = 0;
};

}  // namespace mirelto
