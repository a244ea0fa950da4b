/*
 * Registers, under text names, factories that build the boleto windows ready to be shown. The
 * issue, complementary and view windows work on the title selected in the open receivables
 * register and raise an error when no register is open; the our-number message needs only the
 * database. Each factory returns a JanelaPreparada holding the owning object and a plain pointer
 * to the window, which may be the owner itself or a window inside it.
 */
#include "boleto-issuing/JanelasBoletos.h"

#include "boleto-issuing/FaixaNossoNumero.h"
#include "boleto-issuing/JanelasTituloReceber.h"
#include "boleto-issuing/TF_MensagemNossoNumero.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_ComplementarSql.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The account whose range is nearest its end, as the check would describe it.
SituacaoFaixa contaMaisProximaDoFim()
{
    // These values stand when no account has a range end. They still produce a message: 999 handed
    // out makes the next number 1000, which equals the end of 1000.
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
    // Only the first row is used; the ordering puts there the smallest gap between the range's end
    // and the account's own counter, whichever numbering mode the bank follows.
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

// The complementary-boleto window on the current title of the open register.
JanelaPreparada janelaBoletoComplementar(const QString& processo)
{
    if (!janelasTituloReceber())
        throw KorvaError(u"A janela de títulos a receber não está aberta."_s);
    auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>();
    janela->v_origem_processo = processo;
    janela->AjustaLegenda();
    // The plain pointer is taken before the move, because the unique_ptr is null once the owner
    // has been handed over. The other factories do the same.
    QWidget* w = janela.get();
    return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
}

// The view window over the first title created from the register's title, or over that title itself
// while none was created.
class VisualizaTituloGerado : public QWidget
{
public:
    explicit VisualizaTituloGerado(const QVariant& titulo) : q(&DataBase())
    {
        namespace Sql = SqlBoletoComplementar;
        // The generated title is tried first and the register's own title second. The loop leaves
        // the query open on the first statement that returns rows, or on the second one, empty,
        // when neither does.
        for (const QString& sql : {Sql::TituloReceberGerado(), Sql::TituloReceber()}) {
            q.Close();
            q.SQL.setText(sql);
            q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(titulo);
            q.Open();
            if (!q.IsEmpty())
                break;
        }
        // The formats are set after the loop so that they apply to the statement that stayed open.
        for (const char* campo : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            q.FieldByName(QString::fromLatin1(campo)).DisplayFormat = u",0.00"_s;
        q.FieldByName(u"MORA_DIARIA"_s).DisplayFormat = u",0.0000"_s;
        fonte = new DataSource(&q, this);
        janela = new TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(fonte, this);
    }
    // Left to Qt, the two children would be deleted by the QWidget base destructor, after the
    // member q is already gone. Deleting them here, window first and then its source, means
    // neither outlives what it reads from.
    ~VisualizaTituloGerado() override
    {
        delete janela;
        delete fonte;
    }
    Query q;
    DataSource* fonte = nullptr;
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza* janela = nullptr;
};


} // namespace

// The factories capture nothing and look up the register when they run, so each call works on the
// title that is current at that moment.
void RegistraJanelasBoletos()
{
    // The issue dialog of one title, as the detail window opens it.
    RegistraJanela(u"TF_Titulo_Receber_Novo_Detalhe_Boleto"_s, [] {
        JanelasTituloReceber* registro = janelasTituloReceber();
        if (!registro)
            throw KorvaError(u"A janela de títulos a receber não está aberta."_s);
        const double titulo = registro->TituloAtual(u"CHAVE"_s).toDouble();
        auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>();
        janela->setSequencialTitulo(titulo);
        Query desconto(&DataBase());
        desconto.SQL.setText(u"SELECT P.DESCONTO_ABATIMENTO_BOLETO FROM KORVA_VEN.PARAMETROS P, KORVA_FIN.TITULO_RECEBER T "
                             "WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO"_s);
        desconto.ParamByName(u"TITULO"_s).setAsFloat(titulo);
        desconto.Open();
        // The value option depends on the company that owns the title: only a parameter of 1
        // enables it, and a missing row or another value leaves the dialog as it was built.
        if (!desconto.IsEmpty() && desconto.Fields(0).AsInteger() == 1)
            janela->habilitaOpcaoValorDocumento(true);
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });

    // The complementary ("C") and substitute ("S") boleto of the register's title.
    RegistraJanela(u"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"_s,
                   [] { return janelaBoletoComplementar(u"C"_s); });
    // The same window class is registered a second time under a suffixed name, so the substitute
    // process can be opened separately from the complementary one.
    RegistraJanela(u"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.S"_s,
                   [] { return janelaBoletoComplementar(u"S"_s); });
    RegistraJanela(u"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"_s, [] {
        JanelasTituloReceber* j = janelasTituloReceber();
        if (!j)
            throw KorvaError(u"A janela de títulos a receber não está aberta."_s);
        auto dono = std::make_unique<VisualizaTituloGerado>(j->TituloAtual(u"CHAVE"_s));
        // The window to show is the inner one; the holder goes along as owner because the query
        // and data source behind it must live as long as the window does.
        QWidget* w = dono->janela;
        return JanelaPreparada{.dono = std::move(dono), .janela = w, .descarta = {}};
    });

    RegistraJanela(u"TF_MensagemNossoNumero"_s, [] {
        auto janela = std::make_unique<TF_MensagemNossoNumero>();
        SituacaoFaixa s = contaMaisProximaDoFim();
        QString texto = AvaliaFaixaNossoNumero(s).mensagem;
        if (texto.isEmpty()) {
            // A range not yet near its end: show the warning it will give at the end.
            s.numeroBoleto = s.fim.toDouble();
            // With an end of 1000 the counter is now 1000 and the next number 1001, so the
            // evaluation takes its first branch and the text is no longer empty.
            texto = AvaliaFaixaNossoNumero(s).mensagem;
        }
        // The message separates its lines with carriage returns, which are turned into line feeds
        // for the label.
        janela->lblMensagem->setText(texto.replace(u'\r', u'\n'));
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
}
