#include "receivables/JanelasTituloReceberNovo.h"

#include "boleto-issuing/JanelasTituloReceber.h"
#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberDetalheSql.h"

#include <functional>
#include <memory>

namespace {
// Drops what the window left pending, so that it closes without saving or asking.
std::function<void()> descartaTitulo(Query* q)
{
    return [q] {
        if (q->State() == dsEdit || q->State() == dsInsert)
            q->Cancel();
        if (q->Active())
            q->CancelUpdates();
    };
}
} // namespace

void RegistraJanelasTituloReceberNovo()
{
    // The register on its default search ("Abertos").
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo"), [] {
        auto registro = std::make_unique<TF_Titulo_Receber_Novo>();
        F_Titulo_Receber_Novo = registro.get();
        registro->FormShow();
        QWidget* janela = registro.get();
        Query* q = registro->Q_Titulo_Receber;
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = descartaTitulo(q)};
    });
    // The detail window on the title korva-host shows (--titulo K, else the first title charged by a
    // bank), bound to that title alone as the register binds it to its current row, in edit state.
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [] {
        struct Dono : QWidget
        {
            std::unique_ptr<Query> titulo = std::make_unique<Query>(&DataBase());
            DataSource fonte{titulo.get()};
            std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> janela;
            ~Dono() override { janela.reset(); }
        };
        auto dono = std::make_unique<Dono>();
        Query* q = dono->titulo.get();
        q->SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
        q->CachedUpdates = true;
        const JanelasTituloReceber* janelas = janelasTituloReceber();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setValue(janelas ? janelas->TituloAtual(QStringLiteral("CHAVE")) : QVariant());
        q->Open();
        dono->janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        F_Titulo_Receber_Novo_Detalhe = dono->janela.get();
        dono->janela->setDS_Titulo_Receber(&dono->fonte);
        if (!q->IsEmpty())
            q->Edit();
        QWidget* janela = dono->janela.get();
        return JanelaPreparada{.dono = std::move(dono), .janela = janela, .descarta = descartaTitulo(q)};
    });
}
