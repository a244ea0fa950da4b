#include "framework/shell/PastaTemporariaPrivada.h"

#include "platform/core/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& pasta()
{
    static std::unique_ptr<QTemporaryDir> p;
    return p;
}
} // namespace

QString PastaTemporariaPrivada()
{
    auto& p = pasta();
    if (!p) {
        auto nova = std::make_unique<QTemporaryDir>();
        if (!nova->isValid())
            throw KorvaError(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(nova->errorString()));
        // QTemporaryDir already creates it 0700; stated here so that a change of default cannot widen it.
        QFile::setPermissions(nova->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p = std::move(nova);
    }
    return p->path();
}

void LiberaPastaTemporariaPrivada()
{
    pasta().reset();
}
