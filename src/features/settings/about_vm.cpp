/*
 * Turns two watched providers, the app version and the content sources, into the strings and lists
 * that QML reads. A change in either one reruns the same full rebuild, which ends in a single
 * changed signal. The link and back actions do nothing unless the binding is live.
 */
#include "features/settings/about_vm.h"

#include "app/providers/app_providers.h"
#include "features/settings/credits.h"
#include "features/settings/settings_vm.h"
#include "l10n/app_localizations.h"

namespace mirelto {

void AboutVm::attach() {
    follow(appVersionProvider, [this] { update(); });
    follow(contentSourcesProvider, [this] { update(); });
    update();
}

void AboutVm::update() {
    const auto v = container().state(appVersionProvider);
    // A state that carries an error counts as unknown even if it still holds a value, so both
    // version strings go empty together.
    const bool complete = v.value && v.value->isComplete() && !v.hasError();
    static const AppLocalizationsIt it;
    versionLine_ = complete ? it.aboutVersion(v.value->version, v.value->buildNumber) : QString();
    versionLabel_ = complete ? v.value->label() : QString();
    const auto s = container().state(contentSourcesProvider);
    const std::vector<ContentSource> sources = s.value ? *s.value : std::vector<ContentSource>{};
    // Both lists are refilled from scratch, since every run would otherwise append a second copy.
    credits_.clear();
    for (const CreditSection &c : creditSections(sources)) credits_.push_back({c.title, c.body});
    licences_.clear();
    for (const LicenceEntry &l : licenceEntries(sources)) licences_.push_back({l.name, l.licence, l.note});
    emit changed();
}

QString AboutVm::siteSubtitle() const {
    // Scheme, port and query are left out of the subtitle.
    const QUrl url(projectSiteAddress());
    return url.host() + url.path();
}

QString AboutVm::legalese() const { return QString::fromUtf8(kContentLegalese); }

void AboutVm::openPrivacy() {
    if (live()) openExternalLink(this, host_, privacyPageAddress());
}

void AboutVm::openWebsite() {
    if (live()) openExternalLink(this, host_, projectSiteAddress());
}

void AboutVm::back() {
    if (live()) router().back(QStringLiteral("/settings"));
}

}  // namespace mirelto
