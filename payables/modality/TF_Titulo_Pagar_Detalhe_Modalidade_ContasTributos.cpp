// Bills and taxes paid by their collection bar code ("Contas e Tributos com Código de Barras"): the
// sheets of Bradesco CNAB 240 and Santander, and the rules every bank's such sheet shares.

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/text/CodBarFEBRABAN.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/modality/ModalidadeControles.h"
#include "platform/core/Errors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"

#include <QGridLayout>
#include <QLineEdit>

using namespace modalidade_ui;

namespace {

// Takes ro as "read only", so the enabled state gets the inverse and the two settings move
// together. A null editor is skipped.
void soLeitura(QLineEdit* e, bool ro)
{
    if (!e)
        return;
    HabilitaEdicaoControle(e, !ro);
    e->setReadOnly(ro);
}

// Moves the focus only to a control that can take it, so refusing an entry or clearing a sheet
// whose editor is locked or hidden leaves the focus where it was.
void foca(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

/// The issue date of the register's current title (null without one).
QDate emissaoTitulo()
{
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    if (!registro || !registro->Q_TituloPagar->Active())
        return {};
    // Drops the time of day, as the bar code decoding and the due date check take a plain date.
    return campo(registro->Q_TituloPagar, "DATA_EMISSAO").AsDateTime().date();
}

/// Replaces the page of pc holding antigo (a placeholder built with the tab) by folha, or adds folha.
void poeFolha(PageControl* pc, TabSheet* folha, QWidget* antigo)
{
    // Stays at -1 when there is no placeholder or no page contains it, and the sheet is then
    // appended at the end.
    int posicao = -1;
    for (int i = 0; antigo && i < pc->PageCount(); ++i)
        if (pc->widget(i)->isAncestorOf(antigo)) {
            posicao = i;
            QWidget* velha = pc->widget(i);
            // The index is noted before the removal so that the new sheet takes the same place:
            // with the placeholder at 2, the page at 3 slides to 2 and moves back to 3 on
            // insertion. Removing a tab does not destroy its page, hence the explicit deferred
            // deletion.
            pc->removeTab(i);
            velha->deleteLater();
            break;
        }
    if (posicao < 0)
        pc->addPage(folha);
    else
        pc->insertTab(posicao, folha, folha->Caption());
}

} // namespace

// Builds one sheet per row of the table below, puts it in place of its placeholder, registers it
// under its bank number and connects its events. The exit and layout methods then work on
// whichever registered sheet matches the current row, with no code of their own per bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaContasTributos()
{
    DataSource* ds = DS_Titulo_Modalidade;
    // Apart from the bank, the page control and the flag, the entries are references to the
    // window's own members, so assigning through them in the loop replaces the pointers the rest
    // of the class uses.
    struct Montagem
    {
        int banco;
        PageControl* pc;
        TabSheet*& aba;
        RadioGroupBase*& leiaute;
        QLineEdit*& codigo;
        std::array<DBEdit*, 4>& blocos;
        DBDateEdit*& vencimento;
        DBEdit*& valor;
        SpeedButton*& limpaCodigo;
        SpeedButton*& limpaLinha;
        Lamp*& lampada;
        QLabel*& legendaLampada;
        bool santander;
    } montagens[] = {
        {237, pgFormaLancBradesco, TabContasTributosComCodigoBarras, rgTipoLayoutBradescoCtaTriComCodigoBarra,
         edtCodBarraBradescoCtaTriComCodigoBarra, edtLinDigBradescoCtaTriComCodigoBarra,
         edtDataVencimentoCtaTriComCodigoBarra, edtValorCtaTriComCodigoBarra, SpeedButton27, SpeedButton13, ComLed10,
         Label263, false},
        {33, TabSantander->findChild<PageControl*>(), TabContasTributosComCodigoBarrasSantander,
         rgTipoLayoutSantanderCtaTriComCodigoBarra, edtCodBarraSantanderCtaTriComCodigoBarra,
         edtLinDigSantanderCtaTriComCodigoBarra, edtDataVencimentoSantanderCtaTriComCodigoBarra,
         edtValorSantanderCtaTriComCodigoBarra, SpeedButton24, SpeedButton28, ComLed11, Label269, true},
    };
    for (Montagem& m : montagens) {
        // The Santander page control is looked up and may be missing. That bank then gets no
        // registered sheet, and folhaContasTributos finds none for it here.
        if (!m.pc)
            continue;
        // Must be read before m.codigo is overwritten with the new editor, because poeFolha finds
        // the page to replace by the old one.
        QWidget* antigo = m.codigo;
        m.aba = new TabSheet(s("Contas e Tributos com Código de Barras"));
        auto* l = coluna(m.aba);
        m.leiaute = grupoLeiaute();
        m.leiaute->setTitle(QStringLiteral(" Tipo Lay-Out "));
        m.lampada = new Lamp;
        m.legendaLampada = rotulo("Leitor CodBar");
        l->addWidget(linha({m.leiaute, m.lampada, m.legendaLampada}));
        if (m.santander) {
            l->addWidget(linha({rotulo("Favorecido"), novoDBEdit(ds, "RAZAO_SOCIAL_FAVORECIDO", 360)}));
            l->addWidget(linha({grupoDe(ds, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {s("Física"), s("Jurídica")},
                                        {QStringLiteral("F"), QStringLiteral("J")}, 2),
                                rotulo("CNPJ/CPF"), novoDBEdit(ds, "CNPJ_CPF_FAVORECIDO", 150)}));
            // Gets its field name here but no data source; AjustaLeiauteContasTributos connects it
            // once the title register exists.
            edmObservacaoSantanderCtaTri = new DBMemo;
            edmObservacaoSantanderCtaTri->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
            edmObservacaoSantanderCtaTri->setReadOnly(true);
            edmObservacaoSantanderCtaTri->setFixedHeight(40);
            l->addWidget(rotulo("Observação Pagamento Eletrônico"));
            l->addWidget(edmObservacaoSantanderCtaTri);
        }
        auto* g = new QGridLayout;
        g->setContentsMargins(0, 0, 0, 0);
        DBEdit* codigo = novoDBEdit(ds, "CODIGO_BARRA_BOLETO", 380);
        m.codigo = codigo;
        m.limpaCodigo = pesquisa("Limpar Código de Barra");
        m.limpaCodigo->setText(QStringLiteral("x"));
        g->addWidget(rotulo("Código de Barra"), 0, 0);
        g->addWidget(linha({codigo, m.limpaCodigo}), 0, 1);
        QList<QWidget*> blocos;
        for (int i = 0; i < 4; ++i) {
            m.blocos[i] = novoDBEdit(ds, QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1).toLatin1().constData(), 110);
            // A block is 11 digits of the bar code followed by one check digit, so four full
            // blocks make 48 characters.
            m.blocos[i]->setMaxLength(12);
        }
        m.limpaLinha = pesquisa("Limpar Linha Digitável");
        m.limpaLinha->setText(QStringLiteral("x"));
        g->addWidget(rotulo("Linha Digitável"), 1, 0);
        g->addWidget(linha({m.blocos[0], m.blocos[1], m.blocos[2], m.blocos[3], m.limpaLinha}), 1, 1);
        m.vencimento = new DBDateEdit;
        m.vencimento->setDataSource(ds);
        m.vencimento->setDataField(QStringLiteral("DATA_VENCIMENTO_BOLETO"));
        m.vencimento->setFixedWidth(100);
        auto* pagamento = new DBDateEdit;
        pagamento->setDataSource(ds);
        pagamento->setDataField(QStringLiteral("DATA_PAGAMENTO_BOLETO"));
        pagamento->setFixedWidth(100);
        m.valor = novoDBEdit(ds, "VALOR", 110);
        g->addWidget(rotulo("Data Vencimento"), 2, 0);
        g->addWidget(linha({m.vencimento, rotulo("Data Pagamento"), pagamento, rotulo("Valor"), m.valor}), 2, 1);
        l->addLayout(g);
        l->addStretch(1);
        poeFolha(m.pc, m.aba, antigo);

        // Has to follow the creation of the controls, since it stores the pointers just assigned.
        // The last flag makes the Santander sheet write the decoded amount to VALOR_DOCUMENTO as
        // well as VALOR.
        folhasContasTributos[m.banco] = {.aba = m.aba,
                                         .leiaute = m.leiaute,
                                         .codigo = m.codigo,
                                         .blocos = m.blocos,
                                         .vencimento = m.vencimento,
                                         .valor = m.valor,
                                         .valorDocumento = m.santander};
        // Wraps a handler so that it runs only with an open MainTable. The handlers start by
        // reading the bank from that table without testing it, so one connected without this
        // wrapper would lack the check.
        const auto ativo = [this](std::function<void()> h) {
            return [this, h = std::move(h)] {
                if (MainTable && MainTable->Active())
                    h();
            };
        };
        LigaSaida(*this, codigo, ativo([this] { CodBarraContasTributosExit(); }));
        for (DBEdit* b : m.blocos)
            LigaSaida(*this, b, ativo([this, b] { LinDigContasTributosExit(b); }));
        RadioGroupBase* leiaute = m.leiaute;
        // The wrapper takes handlers without arguments, so the clicked index is captured in an
        // inner one that is called at once. Index 0 selects the bar code ("B"), any other the
        // typed line ("L").
        connect(leiaute, &RadioGroupBase::itemClicked, this, guarded([this, ativo](int item) {
                    ativo([this, item] { AjustaLeiauteContasTributos(item == 0 ? QStringLiteral("B") : QStringLiteral("L")); })();
                }));
        connect(m.limpaCodigo, &SpeedButton::clicked, this, guarded(ativo([this] { LimpaCodBarraContasTributos(); })));
        connect(m.limpaLinha, &SpeedButton::clicked, this, guarded(ativo([this] { LimpaLinDigContasTributos(); })));
    }
}

// Picks the sheet by the bank of MainTable's current row, for example 237 for the Bradesco one,
// and gives null when that bank has no entry. The pointer refers to the map's own element, so
// callers must not delete it.
const TF_Titulo_Pagar_Detalhe_Modalidade::FolhaContasTributos* TF_Titulo_Pagar_Detalhe_Modalidade::folhaContasTributos() const
{
    const auto it = folhasContasTributos.find(int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()));
    return it == folhasContasTributos.end() ? nullptr : &it->second;
}

// Opens one way of entry and locks the other: "B" frees the bar code editor and locks the four
// blocks, and any other value does the reverse.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLeiauteContasTributos(const QString& leiaute)
{
    const FolhaContasTributos* f = folhaContasTributos();
    if (!f)
        return;
    // The observation is the title's: its register may come after this window.
    if (edmObservacaoSantanderCtaTri && F_Titulo_Pagar)
        edmObservacaoSantanderCtaTri->setDataSource(F_Titulo_Pagar->DS_TituloPagar);
    const bool codigo = leiaute == u"B";
    soLeitura(f->codigo, !codigo);
    for (DBEdit* b : f->blocos)
        soLeitura(b, codigo);
    // The due date is locked when the row's stored bar code already supplies a valid one;
    // otherwise it stays open for typing.
    soLeitura(f->vencimento,
              VencimentoCodigoBarraValido(campo(MainTable, "CODIGO_BARRA_BOLETO").AsString(), emissaoTitulo()));
    // Locked in both layouts, because the amount is filled in from the decoded bar code.
    soLeitura(f->valor, true);
}

// Decodes the code on screen and spreads it over the row: due date, blocks, full line and amount.
// It runs when the bar code editor is left and again from LinDigContasTributosExit once the typed
// line is complete. An empty editor changes nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraContasTributosExit()
{
    const FolhaContasTributos* f = folhaContasTributos();
    if (!f || f->codigo->text().isEmpty())
        return;
    const CodBarFEBRABANProcessado r = ProcessaCodBarFEBRABAN(f->codigo->text(), emissaoTitulo());
    if (r.falha != FalhaCodBarFEBRABAN::Nenhuma) {
        MessageDlg(r.falha == FalhaCodBarFEBRABAN::Tamanho
                       ? s("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")
                       : s("Atenção! Dígito Verificador não confere!"),
                   DialogKind::Error, {DialogButton::Ok});
        foca(f->codigo);
        // No return follows, so the code relies on Abort leaving the method; the fields below must
        // not be filled from a rejected code.
        Abort();
    }
    const TCodBarFEBRABAN& c = r.codigo;
    // A code may carry no due date. The date already in the row is then kept and the editor is
    // left open below.
    const bool temVencimento = c.DataVencimento.isValid();
    if (temVencimento)
        campo(MainTable, "DATA_VENCIMENTO_BOLETO").setAsDateTime(c.DataVencimento.startOfDay());
    const QString blocos[] = {c.linhaDigitavelBloco1, c.linhaDigitavelBloco2, c.linhaDigitavelBloco3,
                              c.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1)).setAsString(blocos[i]);
    campo(MainTable, "LINHA_DIGITAVEL_BOLETO").setAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    campo(MainTable, "VALOR").setAsFloat(c.Valor);
    if (f->valorDocumento)
        campo(MainTable, "VALOR_DOCUMENTO").setAsFloat(c.Valor);
    soLeitura(f->vencimento, temVencimento);
}

// Checks the block just left and, when all four are full, rebuilds the bar code from them. It acts
// only in the typed line layout (index 1), and an empty block may be left freely.
void TF_Titulo_Pagar_Detalhe_Modalidade::LinDigContasTributosExit(DBEdit* bloco)
{
    const FolhaContasTributos* f = folhaContasTributos();
    if (!f || f->leiaute->ItemIndex() != 1 || bloco->text().isEmpty())
        return;
    // Like the bar code refusal, this counts on Abort to leave the method: the checks that call it
    // have no return of their own.
    auto recusa = [bloco](const char* mensagem, DialogKind tipo) {
        MessageDlg(s(mensagem), tipo, {DialogButton::Ok});
        foca(bloco);
        Abort();
    };
    if (bloco->text().size() != 12)
        recusa("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.", DialogKind::Warning);
    // Block 1 is needed to check any block, since it is passed along with the block's own digits.
    // When block 1 itself is being left, the length check above has already covered this.
    const QString bloco1 = f->blocos[0]->text();
    if (bloco1.size() < 12)
        recusa("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
               DialogKind::Warning);
    if (!DigitoBlocoFEBRABANConfere(bloco->text(), bloco1))
        recusa("Atenção! Dígito Verificardo não confere!", DialogKind::Error);
    QString linha, codigo;
    for (DBEdit* b : f->blocos) {
        linha += b->text();
        // Leaves out each block's check digit: "123456789012" adds "12345678901", and four blocks
        // give 4 x 11 = 44 digits.
        codigo += b->text().left(11);
    }
    // With blocks 1 and 2 filled the line has only 24 characters, so the method ends quietly and
    // waits for the rest.
    if (linha.size() != 48)
        return;
    campo(MainTable, "CODIGO_BARRA_BOLETO").setAsString(codigo);
    // The decoding reads the editor's text and not the field, so the text must be in place before
    // the call below.
    f->codigo->setText(codigo);
    CodBarraContasTributosExit();
}

// Empties the bar code on screen in any case, but in the row only while it is being edited. The
// blocks, amount and due date stay as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarraContasTributos()
{
    const FolhaContasTributos* f = folhaContasTributos();
    if (!f)
        return;
    f->codigo->clear();
    foca(f->codigo);
    if (emEdicao(MainTable))
        campo(MainTable, "CODIGO_BARRA_BOLETO").Clear();
}

// The counterpart for the typed line: it clears the four blocks and leaves the bar code, amount
// and due date untouched.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaLinDigContasTributos()
{
    const FolhaContasTributos* f = folhaContasTributos();
    if (!f)
        return;
    for (DBEdit* b : f->blocos)
        b->clear();
    if (emEdicao(MainTable)) {
        // The blocks are cut from the line when the row is read: cleared with it, they stay empty on screen.
        limpa(MainTable, {"LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                          "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"});
    }
}
