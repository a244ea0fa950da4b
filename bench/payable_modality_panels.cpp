// A launch-form change on the shown payment modality window: the combo's handler with its column
// writes and the panel dispatch that follows. Aim: under 50 ms per change.
#include "dbserver/Server.h"
#include "dbserver/ServerSession.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBComboBox.h"

#include <QApplication>

#include "SqliteFloor.h"

#include "bench/ExecSql.h"
#include "bench/BancoMemoria.h"
#include "bench/QtMain.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

using bench::exec;

// Times one change of the launch-form combo in the payment modality window. The long setup seeds a
// single title, opens the register on it and builds the window, all before the timed loop, so the
// reported time holds just the selection and its handler.
void BM_TrocaFormaLancamento(benchmark::State& state)
{
    // Declared outside the inner block so that the database outlives the register and the queries
    // opened on it; db is a borrowed pointer into this object.
    bench::BancoMemoria banco;
    sqlite3* db = banco.db;
    // The same name appears in the seeded rows that tie a user to company 1 and to species 3, so
    // the two must change together.
    sessionOf(db)->user = QStringLiteral("MARIA");
    exec(db, R"(
        INSERT INTO "KORVA_FIN.INDICE" (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$');
        UPDATE "KORVA.CONFIG_KORVA" SET MOEDA_NACIONAL = 1;
        INSERT INTO "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Empresa 1', 1);
        INSERT INTO "KORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA) VALUES ('MARIA', 1);
        INSERT INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 1);
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'DUP', 'Duplicata');
        INSERT INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" VALUES (3, 'MARIA');
        INSERT INTO "KORVA_MAT.FORNECEDOR" (CODIGO_FORNECEDOR, SITUACAO, RAZAO_SOCIAL, CODIGO_BANCO, CHAVE_PIX, TIPO_CHAVE)
        VALUES (10, 'A', 'Fornecedor A', 341, 'fornecedor@exemplo.com.br', '02');
        INSERT INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO)
        VALUES (341, 'Itaú', 'CNAB 240', 'x');
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,
            CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM,
            SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (1, 1, 1, 'M-1', 10, 3, 1, julianday('now', 'start of day'), julianday('now', 'start of day', '+5 days'),
                100000, 'D', 'N', 'MARIA');
    )");
    {
        TF_Titulo_Pagar registro;
        // The global has to point at this register before FormShow runs. It refers to a stack
        // object, hence the reset to null at the end of the block.
        F_Titulo_Pagar = &registro;
        registro.FormShow();
        if (!registro.Q_TituloPagar->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 1))
            throw std::runtime_error("title not listed");
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = registro.Q_TituloPagar;
        ModalidadeTitulo::Abre(*detalhe);
        TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
        Query* m = detalhe->Q_Titulo_Modalidade;
        // Opens a pending row for the handler to write into. Bank 341 is filled in before the
        // window is shown, and Cancel later drops the row.
        m->Insert();
        m->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setAsInteger(341);
        janela.MainTable = m;
        janela.FormShow();
        janela.show();
        QApplication::processEvents();
        DBComboBox* combo = janela.dbFormaLancamentoItau;
        // Credit, PIX by key, titles in collection (grid rebuilt), DARF Normal.
        const int itens[] = {0, 21, 16, 8};
        // Cycles through the four indexes: n = 0, 1, 2, 3 selects 0, 21, 16, 8 and n = 4 starts
        // over at 0, so neighbouring passes differ and the index really changes.
        size_t n = 0;
        for (auto _ : state) {
            const int item = itens[n++ % std::size(itens)];
            combo->setCurrentIndex(item);
            // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal
            // is raised by hand to reach the handler.
            emit combo->activated(item);
        }
        // Must be read before Cancel, which discards the row holding the field.
        if (m->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString().isEmpty())
            throw std::runtime_error("no launch form written");
        state.SetItemsProcessed(state.iterations());
        m->Cancel();
        janela.hide();
        F_Titulo_Pagar = nullptr;
    }
}
// With 400 passes over four items, each item is selected 100 times.
BENCHMARK(BM_TrocaFormaLancamento)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithQt(argc, argv);
}
