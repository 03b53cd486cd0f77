#pragma once

#include "app/screen_binding_vm.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

struct CreditSectionModel {
    Q_GADGET
    QML_VALUE_TYPE(creditSectionModel)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString body MEMBER body)
public:
    QString title;
    QString body;
    bool operator==(const CreditSectionModel &) const = default;
};

struct LicenceModel {
    Q_GADGET
    QML_VALUE_TYPE(licenceModel)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString licence MEMBER licence)
    Q_PROPERTY(QString note MEMBER note)
public:
    QString name;
    QString licence;
    QString note;
    bool operator==(const LicenceModel &) const = default;
};

// The about page and the credits page (with its licence page): the version, the links, the
// sources the content was built from.
class AboutVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(AboutVM)
    // "Versione 1.2.0 (build 7)", or "" while unknown or incomplete.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    // "1.2.0 (build 7)" for the licence page, or "" (no version line) while unknown.
    Q_PROPERTY(QString versionLabel READ versionLabel NOTIFY changed)
    Q_PROPERTY(QString siteSubtitle READ siteSubtitle CONSTANT)
    Q_PROPERTY(QList<mirelto::CreditSectionModel> credits READ credits NOTIFY changed)
    Q_PROPERTY(QList<mirelto::LicenceModel> licences READ licences NOTIFY changed)
    Q_PROPERTY(QString legalese READ legalese CONSTANT)
public:
    using ScreenBinding::ScreenBinding;
    QString versionLine() const { return versionLine_; }
    QString versionLabel() const { return versionLabel_; }
    QString siteSubtitle() const;
    QList<CreditSectionModel> credits() const { return credits_; }
    QList<LicenceModel> licences() const { return licences_; }
    QString legalese() const;

    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openWebsite();
    Q_INVOKABLE void back();

protected:
    void attach() override;

private:
    void update();
    QString versionLine_;
    QString versionLabel_;
    QList<CreditSectionModel> credits_;
    QList<LicenceModel> licences_;
};

}  // namespace mirelto
