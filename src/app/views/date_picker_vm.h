#pragma once

#include "app/views/date_picker.h"

#include <QAbstractListModel>
#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The cells of the month grid, six weeks of seven days. The count never changes, so a new
// selection or month updates the cells in place rather than rebuilding them.
class DatePickerDaysModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { dayRole = Qt::UserRole + 1, isoDateRole, inMonthRole, todayRole, selectedRole, selectableRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void assign(const QList<DatePickerDay> &days);
    const QList<DatePickerDay> &days() const { return days_; }

private:
    QList<DatePickerDay> days_;
};

// The state of one DatePickerDialog: the bounds, the selected day and the month shown (always
// the selected day's). Dates are ISO texts on the QML side.
class DatePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString minimumDate READ minimumDate WRITE setMinimumDate NOTIFY changed)
    Q_PROPERTY(QString maximumDate READ maximumDate WRITE setMaximumDate NOTIFY changed)
    Q_PROPERTY(QString todayDate READ todayDate WRITE setTodayDate NOTIFY changed)
    Q_PROPERTY(QString selectedDate READ selectedDate NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *days READ days CONSTANT)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames CONSTANT)
public:
    explicit DatePickerModel(QObject *parent = nullptr);

    QString minimumDate() const { return isoDateText(first_); }
    QString maximumDate() const { return isoDateText(last_); }
    QString todayDate() const { return isoDateText(today_); }
    QString selectedDate() const { return isoDateText(selected_); }
    void setMinimumDate(const QString &iso);
    void setMaximumDate(const QString &iso);
    void setTodayDate(const QString &iso);

    QString monthTitle() const { return datePickerMonthTitle(selected_.year(), selected_.month()); }
    QString headline() const { return mediumDateText(selected_); }
    bool canGoBack() const;
    bool canGoForward() const;
    QAbstractItemModel *days() const { return days_; }
    QStringList weekdayNames() const { return datePickerWeekdayNames(); }

    // Selects `initial` brought into the bounds (the first bound when it is not a date).
    Q_INVOKABLE void reset(const QString &initial);
    Q_INVOKABLE void moveDays(int days);
    Q_INVOKABLE void moveMonths(int months);
    // Selects a day of the grid; false, and nothing changes, outside the bounds or when `iso` is
    // not a date.
    Q_INVOKABLE bool selectDate(const QString &iso);

signals:
    void changed();

private:
    void notify();
    void select(QDate d);
    QDate first_;
    QDate last_;
    QDate today_ = QDate::currentDate();
    QDate selected_ = QDate::currentDate();
    DatePickerDaysModel *days_ = nullptr;
};

}  // namespace mirelto
