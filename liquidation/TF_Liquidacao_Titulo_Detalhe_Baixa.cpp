// "&OK" of the liquidation editor: the provisional transaction becomes a posted one. Everything the
// posting writes (header, settlement, register rows and stamps) is one database transaction; what the
// clerk left pending in the editor is committed first, as leaving the row would, so that no
// self-committing block runs once the transaction is open.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "liquidation/Autenticadora.h"
#include "liquidation/DiarioCancelamento.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/RelatorioAprovacaoLiquidacao.h"
#include "liquidation/ReciboLiquidacao.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "platform/core/Centavos.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/devices/ImpressoraAutenticacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "framework/TNumEdit.h"

#include <QDialog>
#include <QLocale>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

constexpr auto kValida = "BEGIN korva_fin.pkg_transacao_liquidacao.valida_transacao_liquidacao(:id_transacao_liquidacao); END;";
constexpr auto kLiquida = "BEGIN korva_fin.pkg_transacao_liquidacao.liquidacao_titulos(:id_transacao_liquidacao, "
                          ":codigo_empresa, 1, :origem_lancamento); END;";
constexpr auto kCancelaOriginal = "BEGIN korva_fin.pkg_transacao_liquidacao.cancela_transacao_liquidacao(:id_transacao_liquidacao); END;";
constexpr auto kDataBaixa = "SELECT /*PRG #6025*/ DATA_BAIXA FROM KORVA_FIN.TRANSACAO_LIQUIDACAO "
                            "WHERE ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao";
constexpr auto kArmazemFornecedor = R"(Select /*PRG #6025*/ T.id_armazem from korva_fin.transacao_tipo_baixa T, korva_mat.armazem A
 WHERE T.id_transacao_tipo_baixa = :id_transacao_tipo_baixa
   AND A.id_armazem = T.id_armazem
   AND A.codigo_fornecedor = :codigo_fornecedor)";
// The transaction's cheque, conversion and promissory rows with what their items make: the cheques
// less the change, or the planned titles.
constexpr auto kItensTiposBaixa = R"(SELECT /*PRG #6025*/ TR.CODIGO_TIPO_BAIXA, T.DESCRICAO, TRIM(T.TIPO) TIPO, TR.VALOR,
       (SELECT NVL(SUM(R.VALOR), 0) FROM KORVA_FIN.TRANSACAO_RECEBIMENTO R
         WHERE R.ID_TRANSACAO_TIPO_BAIXA = TR.ID_TRANSACAO_TIPO_BAIXA
           AND (TRIM(T.TIPO) = 'C' OR R.SEQUENCIAL_TITULO_RECEBER IS NOT NULL))
       - DECODE(TRIM(T.TIPO), 'C', NVL(TR.VALOR_TROCO_CHEQUE, 0), 0) ITENS
  FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TR, KORVA_FIN.TIPO_BAIXA T
 WHERE T.CODIGO_TIPO_BAIXA = TR.CODIGO_TIPO_BAIXA
   AND TR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND TRIM(T.TIPO) IN ('C', 'V', 'P')
 ORDER BY TR.CODIGO_TIPO_BAIXA)";
constexpr auto kCabecalho = R"(SELECT /*PRG #6025*/ E.RAZAO_SOCIAL, E.ENDERECO || ' ' || E.NUMERO ENDERECO,
       KORVA.FORMATA_CNPJ(E.CGC) CNPJ, E.CIDADE, E.UF, E.CEP
  FROM KORVA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :EMPRESA)";
constexpr auto kTitulosRecebidos = R"(SELECT /*PRG #6025*/ TTR.ID_TRANSACAO_TITULO_RECEBER,
       (SELECT MAX(X.ID_TRANSACAO_TITULO_RECEBER) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER X
         WHERE X.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO) ULTIMO_ID,
       TL.SEQUENCIAL_CONTA_CORRENTE, TL.USUARIO, TL.DATA,
       TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.CODIGO_CLIENTE,
       NVL(TTR.VALOR_LIQUIDADO, 0) VALOR_LIQUIDADO,
       KORVA_FIN.PKG_CAIXA_FINANCEIRA.ULTIMO_SEQUENCIAL(TL.SEQUENCIAL_CONTA_CORRENTE) SEQUENCIAL
  FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TTR, KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.TRANSACAO_LIQUIDACAO TL
 WHERE TTR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND TR.SEQUENCIAL_TITULO_RECEBER = TTR.SEQUENCIAL_TITULO_RECEBER
   AND TL.ID_TRANSACAO_LIQUIDACAO = TTR.ID_TRANSACAO_LIQUIDACAO
 ORDER BY TTR.ID_TRANSACAO_TITULO_RECEBER)";
constexpr auto kCaixa = "INSERT /*PRG #6025*/ INTO korva_fin.caixa_financeira (id_caixa_financeira, sequencial_conta_corrente, "
                        "valor, tipo, linha_impressa, sequencial)\n"
                        "VALUES (korva_fin.sq_caixa_financeira.NEXTVAL, :sequencial_conta_corrente, :valor, :tipo, "
                        ":linha_impressa, :sequencial)";

const QString kErroPorta = u"Erro na comunicação com a impressora!"_s;
constexpr QChar kEsc(27);
constexpr QChar kLf(10);

QString dinheiro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Centavos(v), 'f', 2);
}

bool editando(const DataSet& q)
{
    return q.State() == DataSetState::dsEdit || q.State() == DataSetState::dsInsert;
}

void erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
    Abort();
}

/// The authentication printer opened for writing; a port that cannot be opened is refused.
std::unique_ptr<ImpressoraAutenticacao> abrePorta()
{
    auto porta = std::make_unique<ImpressoraAutenticacao>();
    if (!porta->Abre())
        erro(kErroPorta);
    return porta;
}

void gravaCaixa(const QVariant& conta, double valor, const QString& tipo, const QString& linha, qint64 sequencial)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kCaixa));
    q.ParamByName(u"sequencial_conta_corrente"_s).setValue(conta);
    q.ParamByName(u"valor"_s).setAsFloat(valor);
    q.ParamByName(u"tipo"_s).setAsString(tipo);
    q.ParamByName(u"linha_impressa"_s).setAsString(linha);
    q.ParamByName(u"sequencial"_s).setAsInteger(sequencial);
    q.ExecSQL();
}

} // namespace

void TF_Liquidacao_Titulo_Detalhe::B_OKClick()
{
    // 1. The date guard as if the date edit were left; a refusal ends the press with nothing started.
    VerificaDataBaixa();

    const double idTransacao = v_id_transacao_liquidacao;
    Query& cab = *Q_Transacao_Liquidacao;
    Database& base = DataBase();
    qint64 empresa = 0;
    try {
        // Checks that write nothing come first, then what the clerk left pending is committed as
        // leaving it would; from the transaction's start on nothing commits before the end.
        ValidaHistorico();
        ValidaEspecie();
        ConfereGraos();
        GravaPendentes();
        // Reads the rows as just written: the current row's value may have been pending.
        ConfereItensTiposBaixa();
        // The printer is reset before the transaction: one that cannot be reached stops the posting
        // with nothing written, and no other user waits on it.
        m_carimbos.clear();
        if (idTransacao != 0 && autentica_documento_liquidacao && utiliza_caixa_financeira == 1)
            ReiniciaImpressora();

        if (!base.InTransaction())
            base.StartTransaction();
        empresa = EmpresaLiquidacao();
        if (vCancelamento)
            CancelaLiquidacaoOriginal();

        if (editando(cab))
            cab.Post();
        if (cab.State() != DataSetState::dsBrowse)
            Abort();
        // The cached change is cleared only once committed: after a rollback a retry writes it again.
        cab.ApplyUpdates();

        if (idTransacao != 0)
            Liquida(empresa);
        if (base.InTransaction())
            base.Commit();
        cab.CommitUpdates();
    } catch (...) {
        const QString motivo = exceptionMessage(std::current_exception());
        if (base.InTransaction())
            base.Rollback();
        m_carimbos.clear();
        if (cab.Active() && !cab.IsEmpty() && !editando(cab))
            cab.Edit();
        Query& tipo = *Q_Transacao_Tipo_Baixa;
        Query* recebimento = Q_Transacao_Recebimento_Titulo;
        if (tipo.Active() && !tipo.IsEmpty() && tipo.FieldByName(u"TIPO"_s).AsString().trimmed() == QLatin1String("B")
            && qRound64(tipo.FieldByName(u"VALOR"_s).AsFloat() * 100) != 0 && recebimento && recebimento->Active()
            && !recebimento->IsEmpty() && !editando(*recebimento))
            recebimento->Edit();
        const QString titulo = vCancelamento ? s("Problemas ao Executar o Cancelamento da Liquidação dos Títulos! ")
                                             : s("Problemas ao Executar a Liquidação dos Títulos! ");
        MessageDlg(titulo + QLatin1Char('\r') + motivo, DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // Posted: closing the editor from here on cancels nothing, whatever fails below.
    v_id_transacao_liquidacao = 0;
    const QDate dataBaixa = cab.FieldByName(u"DATA_BAIXA"_s).AsDateTime().date();
    ImprimeCarimbos();

    // 13. The liquidation stands: a report that cannot be stored goes to the error window.
    try {
        GravaRelatoriosAprovacao(idTransacao, empresa);
    } catch (...) {
        handleApplicationException(std::current_exception());
    }
    // 14. Settled titles leave the liquidation window's list; a title settled in part shows its new
    // open value.
    if (!vCancelamento && F_Liquidacao_Titulo) {
        Query& abertos = *F_Liquidacao_Titulo->Q_Titulo_Aberto;
        if (abertos.Active()) {
            abertos.Close();
            abertos.Open();
        }
    }
    // 15.
    if (ValorConfig(u"imprime_recibo_receber"_s).toInt() == 1)
        ImprimeReciboLiquidacao(idTransacao, dataBaixa, this);
    // 16.
    close();
}

void TF_Liquidacao_Titulo_Detalhe::CancelaLiquidacaoOriginal()
{
    const qint64 original = static_cast<qint64>(v_id_transacao_liquidacao_cancela);
    const qint64 empresa = EmpresaLiquidacao();
    if (utiliza_caixa_financeira == 1) {
        // A closed accounting month is never changed, whether the cancellation is printed or not.
        Query data(&DataBase());
        data.SQL.setText(s(kDataBaixa));
        data.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(original);
        data.Open();
        DiarioCancelamento::VerificaFechamento(empresa, data.IsEmpty() ? QVariant() : data.Fields(0).Value(), original);
        if (autentica_documento_liquidacao) {
            auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Autenticacao>(this);
            dialogo->Set_ID_TRANSACAO_LIQUIDACAO(original);
            dialogo->Lanca();
            m_carimbos.push_back({.cabecalho = {}, .dialogo = std::move(dialogo)});
        } else {
            DiarioCancelamento::LancaSemImpressao(original, empresa);
        }
    }
    // Undone inside the posting: the mirror's titles are open again for its own settlement, and a
    // failure anywhere later leaves the original liquidated.
    Query cancela(&DataBase());
    cancela.SQL.setText(s(kCancelaOriginal));
    cancela.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(original);
    cancela.ExecSQL();
}

void TF_Liquidacao_Titulo_Detalhe::GravaPendentes()
{
    if (PainelAtual() == PainelTipoBaixa::Cancelamento)
        MemoObservacaoExit();
    // The row first: a bank row's post creates or follows its receipt, which is then posted too.
    Query& tipo = *Q_Transacao_Tipo_Baixa;
    if (tipo.Active() && editando(tipo))
        tipo.Post();
    Query* recebimento = Q_Transacao_Recebimento_Titulo;
    if (PainelAtual() == PainelTipoBaixa::Banco && recebimento && recebimento->Active() && editando(*recebimento))
        recebimento->Post();
}

void TF_Liquidacao_Titulo_Detalhe::ConfereGraos()
{
    Query& t = *Q_Transacao_Tipo_Baixa;
    if (!t.Active() || t.IsEmpty() || t.FieldByName(u"TIPO"_s).AsString().trimmed() != QLatin1String("D")
        || t.FieldByName(u"RECEBIMENTO_GRAOS"_s).AsInteger() != 1)
        return;
    const double fornecedor = edFornecedor->Value();
    if (fornecedor == 0) {
        edFornecedor->setFocus();
        erro(s("Fornecedor Deve Ser Informado !"));
    }
    Query q(&DataBase());
    q.SQL.setText(s(kArmazemFornecedor));
    q.ParamByName(u"id_transacao_tipo_baixa"_s).setValue(t.FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).Value());
    q.ParamByName(u"codigo_fornecedor"_s).setAsFloat(fornecedor);
    q.Open();
    if (q.IsEmpty()) {
        edArmazem->setFocus();
        erro(s("Deve Ser Informado um Armazém Válido para o Fornecedor Selecionado !"));
    }
}

void TF_Liquidacao_Titulo_Detalhe::ConfereItensTiposBaixa()
{
    Query q(&DataBase());
    q.SQL.setText(s(kItensTiposBaixa));
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    for (q.Open(); !q.Eof(); q.Next()) {
        const double valor = q.FieldByName(u"VALOR"_s).AsFloat();
        const double itens = q.FieldByName(u"ITENS"_s).AsFloat();
        if (MesmoValorEmCentavos(valor, itens))
            continue;
        const bool cheque = q.FieldByName(u"TIPO"_s).AsString() == QLatin1String("C");
        erro(s(cheque ? "Tipo de baixa %1 - %2: os cheques, menos o troco, somam %3, mas o valor do tipo de baixa é %4."
                      : "Tipo de baixa %1 - %2: os títulos a gerar somam %3, mas o valor do tipo de baixa é %4.")
                 .arg(q.FieldByName(u"CODIGO_TIPO_BAIXA"_s).AsInteger())
                 .arg(q.FieldByName(u"DESCRICAO"_s).AsString(), dinheiro(itens), dinheiro(valor)));
    }
}

void TF_Liquidacao_Titulo_Detalhe::Liquida(qint64 empresa)
{
    Query valida(&DataBase());
    valida.SQL.setText(s(kValida));
    valida.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    valida.ExecSQL();

    Query liquida(&DataBase());
    liquida.SQL.setText(s(kLiquida));
    liquida.ParamByName(u"id_transacao_liquidacao"_s).setAsFloat(v_id_transacao_liquidacao);
    liquida.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
    // Left empty, as decided: the package receives no origin for any payment type.
    liquida.ParamByName(u"origem_lancamento"_s).Clear();
    liquida.ExecSQL();

    if (utiliza_caixa_financeira == 1)
        LancaCaixa(empresa);
}

void TF_Liquidacao_Titulo_Detalhe::ReiniciaImpressora()
{
    auto porta = abrePorta();
    porta->Envia(QString(kEsc) + QLatin1Char('@'));
    porta->Envia(QString(kEsc) + u"y0"_s);
    porta->Fecha();
    Espera(500);
}

void TF_Liquidacao_Titulo_Detalhe::LancaCaixa(qint64 empresa)
{
    Query& cab = *Q_Transacao_Liquidacao;
    const QVariant conta = cab.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value();
    const QString caixa = u"CAIXA: "_s + AlinhaEsquerda(cab.FieldByName(u"NUMERO_CONTA"_s).AsString(), 17)
                          + DataHoraServidor().toString(u"dd/MM/yyyy hh:mm"_s);
    const bool imprime = autentica_documento_liquidacao;
    gravaCaixa(conta, 0, u"C"_s, QString(kEsc) + QLatin1Char('P') + caixa + kLf, 0);

    if (imprime) {
        Query Q_Cabecalho(&DataBase());
        Q_Cabecalho.Name = u"Q_Cabecalho"_s;
        Q_Cabecalho.SQL.setText(s(kCabecalho));
        Q_Cabecalho.ParamByName(u"EMPRESA"_s).setAsInteger(empresa);
        Q_Cabecalho.Open();
        const auto campo = [&](const char* nome) {
            return Q_Cabecalho.IsEmpty() ? QString() : Q_Cabecalho.FieldByName(QLatin1String(nome)).AsString();
        };
        const QString separador = ReplicaCaracter(u'-', 40);
        QStringList linhas{
            QString(kEsc) + QLatin1Char('P') + separador,
            Centraliza(campo("RAZAO_SOCIAL").left(40), 40),
            Centraliza(u"C.N.P.J.: "_s + campo("CNPJ"), 40),
            Centraliza(campo("ENDERECO").left(40), 40),
            Centraliza(campo("CIDADE").left(20) + QLatin1Char('-') + campo("UF") + u" CEP "_s + campo("CEP"), 40),
            separador,
            caixa,
        };
        for (QString& l : linhas)
            l += kLf;
        // Each title's stamp is stored now, as its first press would; the header and the stamps are
        // printed once the posting is committed.
        F_Liquidacao_Titulo_Detalhe = this;
        auto autenticacao = std::make_unique<TF_Liquidacao_Titulo_Autenticacao>(this);
        autenticacao->Lanca();
        m_carimbos.push_back({.cabecalho = linhas, .dialogo = std::move(autenticacao)});
        return;
    }

    Query Q_Titulos_Recebidos(&DataBase());
    Q_Titulos_Recebidos.Name = u"Q_Titulos_Recebidos"_s;
    Q_Titulos_Recebidos.SQL.setText(s(kTitulosRecebidos));
    Q_Titulos_Recebidos.ParamByName(u"id_transacao_liquidacao"_s).setValue(cab.FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).Value());
    Q_Titulos_Recebidos.Open();
    if (Q_Titulos_Recebidos.IsEmpty())
        return;
    // One sequence for every title of the posting: the journal's last one before it, plus one.
    const qint64 sequencia = Q_Titulos_Recebidos.FieldByName(u"SEQUENCIAL"_s).AsInteger() + 1;
    const qint64 empresaAtual = EmpresaAtual().toLongLong();
    for (Q_Titulos_Recebidos.First(); !Q_Titulos_Recebidos.Eof(); Q_Titulos_Recebidos.Next()) {
        const auto campo = [&](const char* nome) -> const Field& { return Q_Titulos_Recebidos.FieldByName(QLatin1String(nome)); };
        const double valor = campo("VALOR_LIQUIDADO").AsFloat();
        const QString linha = LinhaAutenticacao::Linha({.codigoEmpresa = static_cast<int>(empresaAtual),
                                                        .transacao = static_cast<qint64>(v_id_transacao_liquidacao),
                                                        .sequencia = static_cast<int>(sequencia),
                                                        .data = campo("DATA").AsDateTime().date(),
                                                        .usuario = campo("USUARIO").AsString(),
                                                        .cliente = campo("CODIGO_CLIENTE").AsInteger(),
                                                        .titulo = campo("SEQUENCIAL_TITULO_RECEBER").AsInteger(),
                                                        .valor = valor},
                                                       u'+');
        gravaCaixa(campo("SEQUENCIAL_CONTA_CORRENTE").Value(), valor, u"+"_s, linha, sequencia);
    }
}

void TF_Liquidacao_Titulo_Detalhe::ImprimeCarimbos()
{
    const auto carimbos = std::move(m_carimbos);
    m_carimbos.clear();
    const QString registrada = s("A operação foi registrada; a autenticação não foi concluída.");
    for (const Carimbo& c : carimbos) {
        // A printer lost now fails only the paper: the posting stands, and the message says so.
        if (!c.cabecalho.isEmpty() && !Autenticadora::Imprime(c.cabecalho, registrada))
            return;
        c.dialogo->ShowModal();
        if (c.dialogo->Abortado())
            return;
    }
}

void TF_Liquidacao_Titulo_Detalhe::GravaRelatoriosAprovacao(double idTransacao, qint64 empresa)
{
    const QVariant aprovacao = BuscaValor(u"KORVA_FIN.PARAMETROS"_s, u"APROVACAO_LIQ_CANCEL_RECEBER"_s, u"CODIGO_EMPRESA"_s,
                                          QString(), empresa);
    bool numero = false;
    const int valor = aprovacao.toString().trimmed().toInt(&numero);
    if (!numero || valor != 1)
        return;
    RelatorioAprovacaoLiquidacao::Grava(idTransacao);
}
