#include "boleto-issuing/JanelasBoletos.h"

#include "boleto-issuing/FaixaNossoNumero.h"
#include "boleto-issuing/JanelasTituloReceber.h"
#include "boleto-issuing/TF_MensagemNossoNumero.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The account whose range is nearest its end, as the check would describe it.
SituacaoFaixa contaMaisProximaDoFim()
{
    SituacaoFaixa s{u"C"_s, 999, u"Banco"_s, u"00000-0(Conta)"_s, u"1000"_s, 1, 10};
    Query q(&DataBase());
    q.SQL.setText(u"SELECT NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO, "
                  "DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'C', NVL(C.NUMERO_BOLETO, 0), NVL(B.NUMERO_BOLETO, 0)) NUMERO, "
                  "B.NOME, C.NUMERO_CONTA || '-' || C.DIGITO_CONTA || '(' || C.NOME_CONTA || ')' CONTA, "
                  "C.NOSSO_NUMERO_FIM, NVL(C.FLAG_MENSAGEM, 0) FLAG, NVL(C.QUANTIDADE_RESTA_MSG, 0) RESTA "
                  "FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.BANCO B "
                  "WHERE B.CODIGO_BANCO = C.CODIGO_BANCO AND C.NOSSO_NUMERO_FIM IS NOT NULL "
                  "ORDER BY C.NOSSO_NUMERO_FIM - NVL(C.NUMERO_BOLETO, 0)"_s);
    q.Open();
    if (!q.IsEmpty()) {
        s.tipoNumeracao = q.FieldByName(u"TIPO"_s).AsString();
        s.numeroBoleto = q.FieldByName(u"NUMERO"_s).AsFloat();
        s.nomeBanco = q.FieldByName(u"NOME"_s).AsString();
        s.nomeConta = q.FieldByName(u"CONTA"_s).AsString();
        s.fim = q.FieldByName(u"NOSSO_NUMERO_FIM"_s).AsString();
        s.flagMensagem = static_cast<int>(q.FieldByName(u"FLAG"_s).AsInteger());
        s.quantidadeRestaMsg = q.FieldByName(u"RESTA"_s).AsFloat();
    }
    return s;
}

// The receivable-title register and detail windows as a demo title shows them: korva-host opens the
// boleto windows without the receivables windows, so this stand-in keeps the batch fields itself and
// reads the current title's columns from the database. It lives as long as the window it serves.
class JanelasTituloReceberDemo : public QObject, public JanelasTituloReceber
{
public:
    JanelasTituloReceberDemo(double titulo, QObject* janela) : QObject(janela), m_titulo(titulo)
    {
        setJanelasTituloReceber(this);
    }
    ~JanelasTituloReceberDemo() override
    {
        if (janelasTituloReceber() == this)
            setJanelasTituloReceber(nullptr);
    }

    QString ImprimeVisualiza() const override { return m_imprimeVisualiza; }
    void setImprimeVisualiza(const QString& valor) override { m_imprimeVisualiza = valor; }
    QDate ImpressaoBoletoDataBase() const override { return m_dataBase; }
    void setImpressaoBoletoDataBase(const QDate& valor) override { m_dataBase = valor; }
    QString ImpressaoBoletoJustificativa() const override { return m_justificativa; }
    void setImpressaoBoletoJustificativa(const QString& valor) override { m_justificativa = valor; }
    int ImpressaoBoletoValorDocumento() const override { return m_valorDocumento; }
    void setImpressaoBoletoValorDocumento(int valor) override { m_valorDocumento = valor; }
    int BoletosNovos() const override { return 0; }
    QVariant TituloAtual(const QString& coluna) const override
    {
        // A column name, never a value: only a plain identifier reaches the statement.
        static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
        if (!identificador.match(coluna).hasMatch())
            return {};
        const QString nome = coluna.compare(u"chave"_s, Qt::CaseInsensitive) == 0 ? u"SEQUENCIAL_TITULO_RECEBER"_s
                                                                                  : coluna.toUpper();
        Query q(&DataBase());
        q.SQL.setText(u"SELECT %1 FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"_s.arg(nome));
        q.ParamByName(u"TITULO"_s).setAsFloat(m_titulo);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    void InsereInconsistencia(const QString& mensagem, double titulo) override
    {
        Query q(&DataBase());
        q.SQL.setText(u"INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                      "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, "
                      ":SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)"_s);
        q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(titulo);
        q.ParamByName(u"MENSAGEM"_s).setAsString(mensagem);
        q.ExecSQL();
    }
    bool vMostrouTelaImpressaoBoleto() const override { return m_mostrouTela; }
    void setVMostrouTelaImpressaoBoleto(bool valor) override { m_mostrouTela = valor; }
    bool vErroHomologacao() const override { return m_erroHomologacao; }
    void setVErroHomologacao(bool valor) override { m_erroHomologacao = valor; }
    void ReabreTituloReceberBoleto() override {}

private:
    double m_titulo;
    QString m_imprimeVisualiza;
    QDate m_dataBase;
    QString m_justificativa;
    int m_valorDocumento = 0;
    bool m_mostrouTela = false;
    bool m_erroHomologacao = false;
};

// The title korva-host names (KORVA_JANELA_TITULO, from "janela ... --titulo K"), else the first open
// title in collection by boleto.
double tituloDemo()
{
    const QString pedido = qEnvironmentVariable("KORVA_JANELA_TITULO").trimmed();
    Query q(&DataBase());
    if (!pedido.isEmpty()) {
        bool ok = false;
        const double titulo = pedido.toDouble(&ok);
        q.SQL.setText(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"_s);
        q.ParamByName(u"TITULO"_s).setAsFloat(ok ? titulo : -1);
        q.Open();
        if (!ok || q.Fields(0).AsInteger() == 0)
            throw KorvaError(u"Título a receber %1 não encontrado."_s.arg(pedido));
        return titulo;
    }
    q.SQL.setText(u"SELECT MIN(T.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_COBRANCA E "
                  "WHERE E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL"_s);
    q.Open();
    if (q.Fields(0).IsNull())
        throw KorvaError(u"Não há título a receber em aberto cobrado por boleto."_s);
    return q.Fields(0).AsFloat();
}

} // namespace

void RegistraJanelasBoletos()
{
    // The issue dialog of one title, as the detail window opens it.
    RegistraJanela(u"TF_Titulo_Receber_Novo_Detalhe_Boleto"_s, [] {
        const double titulo = tituloDemo();
        auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>();
        new JanelasTituloReceberDemo(titulo, janela.get());
        janela->setSequencialTitulo(titulo);
        Query desconto(&DataBase());
        desconto.SQL.setText(u"SELECT P.DESCONTO_ABATIMENTO_BOLETO FROM KORVA_VEN.PARAMETROS P, KORVA_FIN.TITULO_RECEBER T "
                             "WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO"_s);
        desconto.ParamByName(u"TITULO"_s).setAsFloat(titulo);
        desconto.Open();
        if (!desconto.IsEmpty() && desconto.Fields(0).AsInteger() == 1)
            janela->habilitaOpcaoValorDocumento(true);
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });

    RegistraJanela(u"TF_MensagemNossoNumero"_s, [] {
        auto janela = std::make_unique<TF_MensagemNossoNumero>();
        SituacaoFaixa s = contaMaisProximaDoFim();
        QString texto = AvaliaFaixaNossoNumero(s).mensagem;
        if (texto.isEmpty()) {
            // A range not yet near its end: show the warning it will give at the end.
            s.numeroBoleto = s.fim.toDouble();
            texto = AvaliaFaixaNossoNumero(s).mensagem;
        }
        janela->lblMensagem->setText(texto.replace(u'\r', u'\n'));
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
}
