#include "web_engine_process.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLoggingCategory>

namespace webengine {

namespace {

constexpr char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kNoSandbox[] = "--no-sandbox";

}  // namespace

QByteArray WithoutSandbox(const QByteArray& flags) {
    if (flags.split(' ').contains(kNoSandbox)) return flags;
    return flags.trimmed().isEmpty() ? QByteArray(kNoSandbox) : flags.trimmed() + ' ' + kNoSandbox;
}

void PrepareProcess() {
    // The flag rather than the engine's own switch variable, which makes it say so on every
    // start.
    if (geteuid() == 0) qputenv(kFlagsVariable, WithoutSandbox(qgetenv(kFlagsVariable)));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Rules set here come before QT_LOGGING_RULES, so a developer can still turn them back on.
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.info=false\n"
                       "qt.webenginecontext.debug=false\n"
                       "js=false\n"));
}

}  // namespace webengine
