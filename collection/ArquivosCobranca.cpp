#include "collection/ArquivosCobranca.h"

#include <array>

namespace {

constexpr std::array kArquivos = {
    ArquivosCobranca{u"341", &GerarRemessaCnab400Itau, &LerRetornoCnab400Itau},
    ArquivosCobranca{u"653", &GerarRemessaCnab400Itau, &LerRetornoCnab400Itau},
    ArquivosCobranca{u"104", &GerarRemessaCaixa, &LerRetornoCaixa},
};

} // namespace

const ArquivosCobranca* ArquivosDoBanco(QStringView codigo)
{
    for (const ArquivosCobranca& a : kArquivos)
        if (a.codigo == codigo)
            return &a;
    return nullptr;
}
