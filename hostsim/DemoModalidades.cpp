#include "hostsim/DemoModalidades.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/RemessaCommand.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr int kTitulo = 9951;
constexpr int kPagamento = 3951;

// A supplier's title due in three days, to be paid by the demo's Itaú account (31).
constexpr auto kTituloSql = R"(
    INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
        NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
        DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
    VALUES (9951, 1, 1, 'MOD-ITAU', 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
            julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
            1234.56, 'D', 'N', 'KORVA');
)";

void digita(DBEdit* e, const QString& texto)
{
    e->setText(texto);
    emit e->textEdited(texto);
    e->UpdateRecord();
}

DBEdit* editDe(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* coluna)
{
    for (QWidget* onde : {static_cast<QWidget*>(janela.tabCreditoCCItau), static_cast<QWidget*>(janela.TabItau)})
        for (DBEdit* e : onde->findChildren<DBEdit*>())
            if (e->DataField() == QLatin1String(coluna))
                return e;
    throw std::runtime_error(std::string("campo da aba Itaú não encontrado: ") + coluna);
}

/// The clerk opens the title's modalities, adds a row, picks Itaú and types the supplier's account.
qint64 digitaCreditoItau(QTextStream& out)
{
    TF_Titulo_Pagar registro;
    F_Titulo_Pagar = &registro;
    registro.FormShow();
    Query* titulo = registro.Q_TituloPagar;
    if (!titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), kTitulo))
        throw std::runtime_error("título MOD-ITAU fora da pesquisa do cadastro");
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->MainTable = titulo;
    ModalidadeTitulo::Abre(*detalhe);
    Query* m = detalhe->Q_Titulo_Modalidade;
    TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    m->Insert();
    janela.MainTable = m;
    janela.FormShow();
    digita(janela.DBEdit2, QStringLiteral("341"));
    janela.DBEdit2Exit();
    if (!janela.TabItau->TabVisible())
        throw std::runtime_error("a aba do Itaú não apareceu");
    digita(editDe(janela, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("341"));
    digita(editDe(janela, "CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("1500"));
    digita(editDe(janela, "DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("2"));
    digita(editDe(janela, "CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("77001"));
    digita(editDe(janela, "DIGITO_CONTA_FORNECEDOR"), QStringLiteral("5"));
    digita(editDe(janela, "RAZAO_SOCIAL_FAVORECIDO"), QString::fromUtf8("Transportes Serra Gaúcha Ltda"));
    digita(editDe(janela, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("11444777000161"));
    for (DBRadioGroup* g : janela.tabCreditoCCItau->findChildren<DBRadioGroup*>())
        if (g->DataField() == QLatin1String("FINALIDADE_DOC"))
            g->Buttons(int(g->Items().indexOf(QStringLiteral("Fornecedores"))))->click();
    janela.B_GravaClick();
    if (m->State() == dsInsert)
        throw std::runtime_error("a modalidade não foi gravada");
    out << "  Título MOD-ITAU: crédito em conta Itaú digitado na janela (banco 341, agência 1500-2, conta 77001-5, "
           "favorecido Transportes Serra Gaúcha Ltda), valor "
        << m->FieldByName(QStringLiteral("VALOR")).AsString() << "." << Qt::endl;
    const qint64 id = m->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsInteger();
    F_Titulo_Pagar = nullptr;
    return id;
}

QByteArray segmentoA(const QString& pasta)
{
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Time);
    if (arquivos.isEmpty())
        return {};
    QFile f(arquivos.first().filePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.size() >= 240 && linha.at(7) == '3' && linha.at(13) == 'A')
            return linha.left(240);
    return {};
}

} // namespace

bool executaModalidadesDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Modalidade de pagamento digitada na janela e enviada ao banco:" << Qt::endl;
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9951)"));
    if (feito.step()) {
        out << "  Já feito neste banco." << Qt::endl;
        return true;
    }
    qint64 id = 0;
    try {
        execDemoSql(db, kTituloSql);
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        try {
            ScriptedDialogs dialogos;
            ParamList empresa;
            empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
            modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
            id = digitaCreditoItau(out);
            for (const QString& t : dialogos.shownTexts())
                out << "  [Aviso] " << t << Qt::endl;
        } catch (...) {
            setDataModule_Library(nullptr);
            modulo.Database1.ReleaseHandle();
            throw;
        }
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
        // The host's payment screen: a payment of the Itaú account with the title's item.
        Statement pagamento(db, QStringLiteral(R"(
            INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
                DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
            VALUES (3951, 1, 31, julianday(date('now', 'localtime', '+3 days')), 4951, 'E', 'A', 0))"));
        pagamento.step();
        Statement item(db, QStringLiteral(R"(
            INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
                SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (39511, 3951, 9951, :ID))"));
        item.bind(QStringLiteral("ID"), id);
        item.step();
        out << "  Pagamento 3951 da conta Itaú com o item do título, como a tela de pagamentos do host o inclui." << Qt::endl;
    } catch (const std::exception& e) {
        out << "Erro na modalidade: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    const QString saida = QDir(pasta).filePath(QStringLiteral("remessa-modalidade"));
    if (executaRemessa(db, library, QStringLiteral("itau"), kPagamento, saida, out) != 0)
        return false;
    const QByteArray a = segmentoA(saida);
    if (a.isEmpty()) {
        out << "Erro na modalidade: o arquivo não tem segmento A." << Qt::endl;
        return false;
    }
    out << "  Segmento A: banco " << a.mid(20, 3) << ", agência " << a.mid(24, 4) << ", conta " << a.mid(36, 5) << "-"
        << a.mid(42, 1) << ", favorecido \"" << a.mid(43, 30).trimmed() << "\", valor " << a.mid(119, 15) << Qt::endl;
    return true;
}
