#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(MireltoPlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Mirelto"));
    QGuiApplication::setApplicationName(QStringLiteral("Mirelto"));
    QGuiApplication::setApplicationVersion(QStringLiteral(MIRELTO_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Mirelto/MireltoApp.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    return app.exec();
}
