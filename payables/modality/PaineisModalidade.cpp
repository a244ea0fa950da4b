/*
 * Builds, for each bank, the ordered list of steps that makes the modality panels and the row
 * match the chosen launch form. Nothing here touches a widget or a dataset: an Entrada goes in, a
 * Construtor records steps, and a Modelo comes out to be carried out in order.
 * FormaLancamentoEscolhida writes the columns for a combo item and usually ends by asking for
 * MostraTabModalidade, which runs the bank's function and then fimComum. Both read flags and
 * columns through the Construtor, so a step sees what earlier steps left, and reordering steps
 * changes results.
 */
#include "payables/modality/PaineisModalidade.h"

#include <QStringList>

#include <initializer_list>

namespace paineis {

namespace {

// Literals here carry accented Portuguese, so they are read as UTF-8. Control and column names go
// through the same helper to give the QString keys used in the maps.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

// Exact match against separate codes, with no trimming of m. NaLista does the same job for codes
// written as one comma-separated string.
bool um(const QString& m, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (m == QLatin1String(c))
            return true;
    return false;
}

/// Collects the steps and keeps the state the common end reads: the controls' flags and the row's
/// columns as the steps leave them.
class Construtor
{
public:
    // The visibility flags and the row are copied because the steps change them. The Entrada
    // itself is held by reference, so it must outlive the Construtor.
    explicit Construtor(const Entrada& e) : m_e(e), m_visivel(e.visivel), m_linha(e.linha) {}

    void add(Passo::Tipo t, const QString& c, const QVariant& v = {}, int item = -1)
    {
        m.passos.push_back({t, c, v, item});
    }
    void vis(const char* c, bool v)
    {
        add(Passo::Visivel, s(c), v);
        // The local copy follows the recorded step, so that visivelAgora() answers as if the step
        // had already been carried out. fimComum depends on this to decide which columns to fill
        // or empty.
        m_visivel.insert(s(c), v);
    }
    void vis(std::initializer_list<const char*> cs, bool v)
    {
        for (const char* c : cs)
            vis(c, v);
    }
    void aba(const char* c, bool v)
    {
        add(Passo::Aba, s(c), v);
        m_visivel.insert(s(c), v);
    }
    void ativa(const char* c) { add(Passo::Ativa, s(c)); }
    /// Only this sheet keeps its tab, and becomes the active one.
    void so(const char* c)
    {
        add(Passo::SoAba, s(c));
        // Only this sheet's own flag changes in m_visivel. The sibling sheets, which the SoAba
        // step deals with when it is carried out, keep the flag they had, so visivelAgora() should
        // not be used to learn whether a sibling was closed by this call.
        m_visivel.insert(s(c), true);
        ativa(c);
    }
    void semAbas(const char* pc) { add(Passo::SemAbas, s(pc)); }
    void legenda(const char* c, const QString& t) { add(Passo::Legenda, s(c), t); }
    void hab(const char* c, bool v) { add(Passo::Habilitado, s(c), v); }
    void hab(std::initializer_list<const char*> cs, bool v)
    {
        for (const char* c : cs)
            hab(c, v);
    }
    void leitura(const char* c, bool v) { add(Passo::SomenteLeitura, s(c), v); }
    void item(const char* c, int i) { add(Passo::Item, s(c), i); }
    void itemHab(const char* c, int i, bool v) { add(Passo::ItemHabilitado, s(c), v, i); }
    void maximo(const char* c, int n) { add(Passo::TamanhoMaximo, s(c), n); }
    // Records the write and applies it to the working copy, so a later linha() returns the new
    // value. An invalid QVariant stands for clearing the column. No check of the row state is made
    // here; callers that want the write only for a new row test insercao() first.
    void col(const char* c, const QVariant& v)
    {
        add(Passo::Coluna, s(c), v);
        m_linha.insert(s(c), v);
    }
    void chama(const char* h, const QVariant& arg = {}) { add(Passo::Chamada, s(h), arg); }
    void grade() { chama("MontaCamposBoleto"); }
    void mensagem(Aviso tipo, const QString& titulo, const QString& texto)
    {
        // A message reuses the fields of Passo: title in the control, text in the value and the
        // kind of notice in the item number.
        m.passos.push_back({Passo::Mensagem, titulo, texto, int(tipo)});
    }

    // A control absent from the input map counts as visible. A caller that leaves out a hidden
    // panel therefore makes fimComum fill columns for it, which is why the names consulted are
    // listed in ControlesLidos().
    bool visivelAgora(const char* c) const { return m_visivel.value(s(c), true); }
    QVariant linha(const char* c) const { return m_linha.value(s(c)); }
    QVariant titulo(const char* c) const { return m_e.titulo.value(s(c)); }
    // Gives -1 when the group has no entry, the same value as nothing selected, so tests such as
    // itemDe(...) < 0 cover both cases.
    int itemDe(const char* c) const { return m_e.itens.value(s(c), -1); }
    QString texto(const char* c) const { return m_e.textos.value(s(c)); }
    bool insercao() const { return m_e.estado == EstadoLinha::Insercao; }
    bool edicao() const { return m_e.estado == EstadoLinha::Edicao; }
    // True for a new row and for an existing one being changed, while edicao() is true only for
    // the latter. contaCompensacao depends on the difference.
    bool emEdicao() const { return m_e.estado != EstadoLinha::Navegacao; }

    Modelo m;

private:
    const Entrada& m_e;
    QHash<QString, bool> m_visivel;
    QVariantMap m_linha;
};

// --- the banks --------------------------------------------------------------------------------------

void brasil(Construtor& b, const QString& m, bool fgts)
{
    // The name panel and the document panel are switched separately because some modalities need
    // only the name. fimComum reads these same two flags for bank 1 and, on a new row, empties
    // whatever is hidden here.
    auto favorecido = [&](bool nome, bool dados) {
        b.vis("pnlFavorecidoBB", nome);
        b.vis("pnlDadosFavorecidoBB", dados);
    };
    if (um(m, {"01", "02", "03", "04", "05", "10"})) {
        b.so("TabCreditoCCBB");
        favorecido(true, true);
    } else if (um(m, {"30", "31"})) {
        b.so("TabDupBancariaBB");
        favorecido(true, true);
        b.grade();
    } else if (m == u"11") {
        // Code 11 uses aba() instead of so() because two sheets may be open together: the barcode
        // sheet is active, and the tax sheet joins it when fgts is set so that pnlFGTSBB can be
        // reached. The other panels of the tax sheet are hidden, leaving only the FGTS one of
        // those handled here.
        b.aba("TabDupBancariaBB", true);
        b.ativa("TabDupBancariaBB");
        b.aba("TabTributoBB", fgts);
        b.aba("TabCreditoCCBB", false);
        favorecido(true, false);
        b.vis("pnlFGTSBB", fgts);
        b.vis({"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB",
               "pnlIeTributoBB", "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"},
              false);
        // Without FGTS the purpose is fixed at 98. With FGTS the column is left alone, so the
        // value written by the chosen form stands.
        if (!fgts)
            b.col("FINALIDADE_DOC", QStringLiteral("98"));
        b.grade();
    } else if (um(m, {"16", "17", "18", "21", "22", "23", "24"})) {
        b.so("TabTributoBB");
        favorecido(false, false);
        b.vis("pnlFGTSBB", false);
        b.vis("pnlDataExercicioBB", true);
        b.vis("pnlTipoServicoTributoBB", false);
        // The three GARE codes share the instalment, state registration and active debt panels.
        // Code 21 also shows the state registration but not the other two, and it is the one code
        // in this branch that hides the other-entities value.
        const bool gare = um(m, {"22", "23", "24"});
        b.vis("pnlParcelaTributoBB", gare);
        b.vis("pnlReceitaTributoBB", m == u"18");
        b.vis("pnlValorOutrasEntidadesBB", m != u"21");
        b.vis("pnlIeTributoBB", m == u"21" || gare);
        b.vis("pnlDividaAtivaTributoBB", gare);
        b.legenda("lblExercicioBB", m == u"16"   ? s("Exercício (DDMMAAAA)")
                                    : m == u"21" ? s("Exercício (MMAAAA) / N° Parcela")
                                                 : s("Exercício (MMAAAA)"));
    }
    // From here on the steps run for every modality, even one no branch above recognised, so that
    // a field locked by an earlier choice is opened again. For instance 02 locks agency and
    // account but leaves the bank open, 10 locks all of them, and 01 reopens all.
    b.hab("dbeCodBancoForn", m != u"10");
    b.hab({"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}, !um(m, {"02", "10"}));
    b.itemHab("rgTipoServicoBB", 0, m != u"05");
    b.hab("rgTipoServicoDupBB", !um(m, {"30", "31"}));
    b.vis("pnlTipoServPagBB", m != u"04");
    b.vis("ckPagFGTSBB", m == u"11");
}

// Shows the Santander sheet and panels for modality m. The sheet captions carry the form's
// description, taken from the combo text and, if that is empty, from the row's
// DESCRICAO_MODALIDADE, so a row that is merely displayed still gets a caption.
void santander(Construtor& b, const QString& m)
{
    b.ativa("TabSantander");
    QString descricao = b.texto("dbFormaLancamentoSantander");
    if (descricao.isEmpty())
        descricao = b.linha("DESCRICAO_MODALIDADE").toString();
    auto favorecido = [&](bool v) {
        b.vis("pnlFavorecidoSantander", v);
        b.vis("pnlDadosFavorecidoSantander", v);
    };
    // An optional without a value means leave the panel as it is, which differs from false,
    // meaning hide it. Codes 20 and 35 pass no FGTS value, so pnlFGTSSantander gets no step from
    // them, while 01, 03, 05 and 10 hide it.
    auto credito = [&](std::optional<bool> contas, std::optional<bool> fgts) {
        b.so("TabCreditoCCSantander");
        b.legenda("TabCreditoCCSantander", descricao);
        favorecido(true);
        b.vis("pnlTipoServicoSantander", true);
        if (fgts)
            b.vis("pnlFGTSSantander", *fgts);
        if (contas) {
            b.vis("pnlTipoContaSantander", *contas);
            b.vis("pnlCamaraCompensacaoSantander", *contas);
        }
    };
    const QString semCodigo = s("Tributos e Impostos SEM código de barras - ") + descricao;
    // Set for 01, 03, 05, 10 and 20, the same five codes that carry the Enviavel mark in the
    // Santander table of constroiTabelas(). Keep the two in step: one decides whether the
    // observation panel is shown, the other whether a warning about the observation is given.
    bool observacao = false;
    if (um(m, {"01", "05", "10"})) {
        credito(false, false);
        observacao = true;
    } else if (m == u"03") {
        credito(true, false);
        observacao = true;
    } else if (m == u"20") {
        credito(false, std::nullopt);
        observacao = true;
    } else if (m == u"35") {
        credito(false, std::nullopt);
    } else if (m == u"11") {
        b.so("TabContasTributosComCodigoBarrasSantander");
        b.legenda("TabContasTributosComCodigoBarrasSantander", descricao);
        favorecido(true);
        b.chama("AjustaLeiauteContasTributos", QStringLiteral("B"));
        b.col("FINALIDADE_DOC", QStringLiteral("98"));
        b.grade();
    } else if (um(m, {"30", "31"})) {
        b.so("TabDupBancariaSantander");
        b.legenda("TabDupBancariaSantander", descricao);
        favorecido(true);
        b.grade();
    } else if (um(m, {"16", "17", "18", "22", "23", "24"})) {
        b.so("TabTributoSantander");
        b.legenda("TabTributoSantander", semCodigo);
        favorecido(false);
        b.vis("pnlFGTSSantander", false);
        b.vis("pnlDataExercicioSantander", true);
        b.vis("pnlTipoServicoTributoSantander", true);
        const bool gare = um(m, {"22", "23", "24"});
        b.vis({"pnlParcelaTributoSantander", "pnlIeTributoSantander", "pnlDividaAtivaTributoSantander"}, gare);
        b.vis("pnlReceitaTributoSantander", m == u"18");
        b.vis("pnlValorOutrasEntidadesSantander", !gare);
        b.legenda("lblExercicioSantander",
                  um(m, {"16", "18"}) ? s("Exercício (\"DDMMAAAA\")") : s("Exercício (\"MMAAAA\")"));
        // The reference field is open for 16 and locked for 17. The remaining codes of this branch
        // record no step for it, so it stays as the previous choice left it.
        if (um(m, {"16", "17"}))
            b.hab({"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"}, m == u"16");
    } else if (um(m, {"25", "26", "27"})) {
        b.so("TabIpvaSantander");
        b.legenda("TabIpvaSantander", semCodigo);
        favorecido(false);
    }
    // Comes after the hiding step that MostraTabModalidade records at the start, so this value is
    // the one that counts.
    b.vis("pnlObservacao", observacao);
    const QVariant favorecidoTitulo = b.titulo("CODIGO_FAVORECIDO");
    // A null, empty or zero code all mean that the title names no favoured party of its own. When
    // it does name one, the bank comes from that party and the field stays locked for every
    // modality; for 01 it is locked in any case.
    const bool semFavorecido = vazio(favorecidoTitulo) || favorecidoTitulo.toDouble() == 0;
    b.hab({"dbeCodBancoFornSantander", "psqBancoSantander1"}, m != u"01" && semFavorecido);
}

/// The two service-type groups of the Itaú and Bradesco CNAB 240 credit and title sheets.
struct Escolhas
{
    // The codes that enable one item. It only views a temporary list, so an Escolhas must not be
    // kept beyond the call that builds the table.
    std::initializer_list<const char*> formas;
};

// Position in the table is the item index of the radio group: entry 0 rules item 0, and so on.
// Every item listed gets a step, enabled or disabled, so nothing is left over from the previous
// modality. Adding an item in the middle of a group means adding its entry at the same place here.
void escolhas(Construtor& b, const char* grupo, const QString& m, std::initializer_list<Escolhas> tabela)
{
    int i = 0;
    for (const Escolhas& e : tabela)
        b.itemHab(grupo, i++, um(m, e.formas));
}

// Sheets, panels and service types for Itaú. Its favoured panel has a wider effect than at the
// other banks: while pnlFavorecidoItau is visible, fimComum also fills the drawer and payer
// columns.
void itau(Construtor& b, const QString& m)
{
    auto favorecido = [&](bool nome, bool dados) {
        b.vis("pnlFavorecidoItau", nome);
        b.vis("pnlDadosFavorecidoItau", dados);
    };
    if (um(m, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        b.so("TabCreditoCCItau");
        favorecido(true, true);
    } else if (um(m, {"13", "19", "28", "30", "31"})) {
        b.so("TabDupBancariaItau");
        favorecido(true, true);
        // The payer panel belongs to the two bank slip codes, 30 and 31. Codes 13, 19 and 28 share
        // the sheet but have the panel hidden.
        b.vis("pnlPagadorItau", um(m, {"30", "31"}));
        b.grade();
    } else if (um(m, {"16", "17", "18", "22"})) {
        b.aba("TabTributoItau", true);
        b.ativa("TabTributoItau");
        // The other sheets are closed by name instead of through so(), so TabCreditoCCItau gets no
        // step here. Its tab is switched in FormaLancamentoEscolhida, when a form is picked from
        // the combo.
        for (const char* f : {"TabDupBancariaItau", "TabIpvaItau", "tbPIX"})
            b.aba(f, false);
        favorecido(true, false);
        b.vis({"pnlDataExercicioItau", "pnlTipoServicoTributoItau"}, true);
        b.vis({"pnlParcelaTributoItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlHonorarioItau"},
              m == u"22");
        b.vis("pnlReceitaTributoItau", m == u"18");
        b.vis("pnlValorOutrasEntidadesItau", m != u"22");
        b.vis({"pnlCodigoPagamento", "pnlNumReferenciaItau"}, m == u"16");
        b.legenda("lblExercicioItau", um(m, {"16", "18"}) ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    } else if (um(m, {"25", "27"})) {
        b.so("TabIpvaItau");
        favorecido(true, false);
    } else if (um(m, {"45", "47"})) {
        // Opens the PIX sheet without making it active; activation is left to aplicaPix when the
        // form is chosen. The key fields and the QR code memo are mutually exclusive: 45 opens the
        // key type and key, 47 opens the memo.
        b.aba("tbPIX", true);
        for (const char* f : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
            b.aba(f, false);
        b.hab("memoQRCode", m == u"47");
        b.hab({"cxTipoChave", "memoChave"}, m == u"45");
        b.item("cxDBRG_itau_pix", 2);
    }
    // The codes locked here, 02 and 10, are the ones marked LimpaConta in the Itaú table, so the
    // fields that choosing the form empties cannot be typed into either.
    b.hab({"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau", "lblDigAgFornItau",
           "lblContaFornItau", "lblDigContaFornItau"},
          !um(m, {"02", "10"}));
    // With code 05, for example, entries 0, 2, 5 and 8 contain it, so those four items are enabled
    // and the other five disabled.
    escolhas(b, "rgTipoServicoItau", m,
             {{{"01", "02", "03", "05", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
              {{"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
              {{"01", "02", "03", "10", "41", "60"}},
              {{"01", "02", "03", "05", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}}});
    // Codes 13, 30 and 31 enable the first two items, 19 and 28 only the third. For a credit code
    // such as 01 all three are disabled.
    escolhas(b, "rgTipoServicoDupItau", m, {{{"13", "30", "31"}}, {{"13", "30", "31"}}, {{"19", "28"}}});
}

// Follows the same plan as brasil(), with one more sheet for IPVA. The steps after the branches
// run for every code, so they also undo locks left by the previous modality.
void real(Construtor& b, const QString& m, bool fgts)
{
    auto favorecido = [&](bool nome, bool dados) {
        b.vis("pnlFavorecidoReal", nome);
        b.vis("pnlDadosFavorecidoReal", dados);
    };
    if (um(m, {"01", "02", "03", "10"})) {
        b.so("TabCreditoCCReal");
        favorecido(true, true);
        b.vis({"pnlDataExercicio", "pnlFGTSReal"}, false);
    } else if (um(m, {"20", "41", "43"})) {
        b.so("TabCreditoCCReal");
        favorecido(true, true);
    } else if (m == u"11") {
        // The barcode sheet may share the window with the tax sheet when fgts is set, so each tab
        // is switched by hand. FINALIDADE_DOC becomes 98 only without FGTS.
        b.aba("TabDupBancariaReal", true);
        b.ativa("TabDupBancariaReal");
        b.aba("TabTributoReal", fgts);
        b.aba("TabCreditoCCReal", false);
        b.aba("TabIpvaReal", false);
        favorecido(true, false);
        b.vis("pnlFGTSReal", fgts);
        b.vis({"pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal",
               "pnlIeTributoReal", "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal"},
              false);
        if (!fgts)
            b.col("FINALIDADE_DOC", QStringLiteral("98"));
        b.grade();
    } else if (um(m, {"30", "31"})) {
        b.so("TabDupBancariaReal");
        favorecido(true, true);
        b.grade();
    } else if (um(m, {"16", "17", "18", "19", "22", "23", "24"})) {
        b.so("TabTributoReal");
        favorecido(false, false);
        b.vis("pnlFGTSReal", false);
        // Code 19 uses the tax sheet without a period: its panel is hidden, and for that reason
        // the caption step further down is skipped for it too.
        b.vis("pnlDataExercicio", m != u"19");
        b.vis("pnlTipoServicoTributoReal", true);
        const bool gare = um(m, {"22", "23", "24"});
        b.vis({"pnlParcelaTributoReal", "pnlIeTributoReal", "pnlDividaAtivaTributoReal"}, gare);
        b.vis("pnlReceitaTributoReal", m == u"18");
        b.vis("pnlValorOutrasEntidadesReal", um(m, {"16", "17", "18"}));
        if (m != u"19")
            b.legenda("lblExercicio", um(m, {"16", "18"}) ? s("Exercício (\"DDMMAAAA\")") : s("Exercício (\"MMAAAA\")"));
        if (um(m, {"16", "17"}))
            b.hab({"lblReferenciaTributo", "dbeReferenciaTributo"}, m == u"16");
    } else if (um(m, {"25", "26", "27"})) {
        b.so("TabIpvaReal");
        favorecido(false, false);
    }
    // Runs for every modality, so the instalment panel is hidden only by 27 and comes back with
    // any other code.
    b.vis("pnlParcelaIpvaReal", m != u"27");
    b.hab({"dbeCodBancoFornReal", "psqBancoReal1"}, m != u"01");
    b.hab({"dbCcFornReal", "dbDigCcFornReal"}, !um(m, {"02", "10"}));
    b.hab("rgTipoServicoDupReal", !um(m, {"30", "31"}));
    b.vis("ckPagFGTSReal", m == u"11");
}

// Unibanco's codes do not mean what they mean at the other banks. According to its table in
// constroiTabelas(), 05, 06 and 07 are DARF Simples, DARF Normal and GPS, whereas 05 at Itaú or
// Santander is a savings account credit. Conditions must not be copied from one bank to another.
void unibanco(Construtor& b, const QString& m)
{
    auto favorecido = [&](bool nome, bool dados) {
        b.vis("pnlFavorecidoUnb", nome);
        b.vis("pnlDadosFavorecidoUnb", dados);
    };
    if (um(m, {"01", "02", "03", "04"})) {
        b.so("TabCreditoCCUnb");
        favorecido(true, true);
    } else if (um(m, {"30", "31"})) {
        b.so("TabDupBancariaUnb");
        favorecido(true, true);
        b.grade();
    } else if (um(m, {"05", "06", "07"})) {
        b.so("TabTributoUnb");
        favorecido(true, false);
        // Dates are written year first for this bank: a GPS period takes six digits, AAAAMM, and
        // the two DARF codes take eight, AAAAMMDD.
        b.legenda("lblExercicioUnb", m == u"07" ? s("Exercício (AAAAMM)") : s("Exercício (AAAAMMDD)"));
        b.hab({"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"}, m != u"05");
        b.vis("pnlTipoDocumentoTribUnb", m == u"07");
        b.vis({"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"}, false);
        b.vis({"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"}, true);
    }
    b.vis("pnlReceitaTributoUnb", m == u"05");
    b.vis("psqCodPagGPSUnb", m == u"07");
    b.itemHab("rgCamaraCompensacaoUnb", 2, m == u"01");
    // Items 0 to 3 go with 01 and 02, items 4 and 5 with 04 or with no modality yet. So 01 enables
    // the first four, 04 the last two, and 30 none of the six.
    for (int i = 0; i < 4; ++i)
        b.itemHab("rgTipoServicoUnb", i, um(m, {"01", "02"}));
    for (int i = 4; i < 6; ++i)
        b.itemHab("rgTipoServicoUnb", i, m == u"04" || m.isEmpty());
}

// Sheets for bank 237 when the layout is anything other than CNAB 240. The two early returns skip
// only the steps at the end of this function; fimComum still runs afterwards.
void pagfor(Construtor& b, const QString& m)
{
    auto folha = [&](const char* f, const char* legenda) {
        b.so(f);
        if (legenda)
            b.legenda(f, s(legenda));
    };
    if (m == u"01") {
        folha("TabSheet_cc", "Crédito em Conta Corrente");
        if (b.insercao())
            b.col("TIPO_DOCUMENTO", QStringLiteral("05"));
        // Code 01 is complete at this point and records no PageControl2 step, unlike the branches
        // below. The document type above is written only for a new row, so an existing row keeps
        // the one it has.
        return;
    }
    if (m == u"02")
        folha("TabSheet_ChequeOp", nullptr);
    else if (m == u"03")
        folha("TabSheet_doc", "DOC - Documento de Ordem de Crédito");
    else if (m == u"05")
        folha("TabSheet_cc", "Crédito em Conta Corrente Real Time");
    else if (m == u"07" || m == u"08")
        folha("TabSheet_doc", m == u"07" ? "TED CIP" : "TED STR");
    else if (m == u"31") {
        // Opens the third-party sheet and closes three others by name. No activation step is
        // recorded here, in contrast to the branches that use folha().
        b.aba("TabSheet_terceiro", true);
        for (const char* f : {"TabSheet_cc", "TabSheet_doc", "TabSheet_ChequeOp"})
            b.aba(f, false);
    } else if (m == u"30") {
        folha("TabDDA", "Rastreamento de Titulos (DDA)");
        const QVariant banco = b.linha("CODIGO_BANCO_FORNECEDOR");
        // The panel appears only when the supplier's bank is filled in and is not 237. Bank 341
        // shows it; an empty column or 237 hides it.
        b.vis("Panel14", !vazio(banco) && banco.toInt() != 237);
    } else {
        return;
    }
    b.vis("PageControl2", true);
    // CAMPO_LIVRE gets its initial C only on a new row with 07. Code 08 shares the sheet but does
    // not write the column.
    if (m == u"07" && b.insercao())
        b.col("CAMPO_LIVRE", QStringLiteral("C"));
}

// Sheets for bank 237 under the CNAB 240 layout. It uses other controls than pagfor(), and for
// that reason the table of favoured controls has two entries for 237.
void bradescoCnab240(Construtor& b, const QString& m)
{
    auto favorecido = [&](bool nome, bool dados) {
        b.vis("pnlFavorecidoBradesco", nome);
        b.vis("pnlDadosFavorecidoBradesco", dados);
    };
    if (um(m, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        b.so("TabCreditoCCBradesco");
        favorecido(true, true);
    } else if (m == u"11") {
        b.so("TabContasTributosComCodigoBarras");
        favorecido(true, true);
        b.chama("AjustaLeiauteContasTributos", QStringLiteral("B"));
    } else if (um(m, {"19", "30", "31"})) {
        b.so("TabDupBancariaBradesco");
        favorecido(true, true);
        b.grade();
    } else if (um(m, {"16", "17", "18", "22"})) {
        b.so("TabTributoBradesco");
        favorecido(true, false);
        b.vis({"pnlDataExercicioBradesco", "pnlTipoServicoTributoBradesco"}, true);
        b.vis({"pnlParcelaTributoBradesco", "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco",
               "pnlHonorarioBradesco"},
              m == u"22");
        b.vis("pnlReceitaTributoBradesco", m == u"18");
        b.vis("pnlValorOutrasEntidadesBradesco", m != u"22");
        b.vis({"pnlCodigoPagamentoBradesco", "pnlNumReferenciaBradesco"}, m == u"16");
        b.legenda("lblExercicioBradesco",
                  um(m, {"16", "18"}) ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    } else if (um(m, {"25", "27"})) {
        b.so("TabIpvaBradeco");
        favorecido(true, false);
    } else if (um(m, {"45", "47"})) {
        // Added directly instead of through so(), so there is no activation step and the working
        // flag of TabPix stays false, as set at the start of MostraTabModalidade. aplicaPix makes
        // the sheet active when a PIX form is picked.
        b.add(Passo::SoAba, QStringLiteral("TabPix"));
        b.hab({"cxDBRG_tipo_chave_pix", "DBM_chave_pix"}, m == u"45");
        b.hab("DBM_pix_qrcode", m == u"47");
        b.item("cxDBRG_tipo_do_pagamento", 0);
    }
    b.hab({"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
           "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"},
          !um(m, {"02", "10"}));
    escolhas(b, "rgTipoServicoBradesco", m,
             {{{"01", "02", "03", "05", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
              {{"16", "17", "18", "19", "21", "22", "25", "27"}},
              {{"01", "02", "03", "04", "10", "41"}},
              {{"01", "02", "03", "05", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "10", "41"}},
              {{"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}});
    // Here 30 and 31 enable items 0 and 1, and 19 enables only item 2.
    escolhas(b, "rgTipoServicoDupBradesco", m, {{{"30", "31"}}, {{"13", "30", "31"}}, {{"19", "28"}}});
}

// Citibank's codes have three digits. Only two sheets take part, so each branch opens one and
// closes the other by name; a code outside both branches leaves the sheets as they were.
void citibank(Construtor& b, const QString& m)
{
    auto favorecido = [&] {
        b.vis("pnlFavorecidoCtb", true);
        b.vis("pnlDadosFavorecidoCtb", true);
    };
    if (um(m, {"071", "072", "073", "083"})) {
        b.aba("TabCreditoCCCtb", true);
        b.ativa("TabCreditoCCCtb");
        b.aba("TabDupBancariaCtb", false);
        favorecido();
    } else if (m == u"081") {
        b.aba("TabDupBancariaCtb", true);
        b.ativa("TabDupBancariaCtb");
        b.aba("TabCreditoCCCtb", false);
        favorecido();
        b.grade();
    }
    b.vis("pnlFilialCCCtb", m == u"073");
    // Reads the flag as the branch above left it: true after 071, 072, 073 or 083, false after
    // 081. For any other code the state passed in by the caller decides whether the branch field's
    // exit handler runs.
    if (b.visivelAgora("TabCreditoCCCtb"))
        b.chama("dbeFilialCitiBankExit");
}

/// Start of the four view-driven banks: the sheets page control hidden without tabs, the favoured panel
/// shown; the sheet the launch form needs is then shown alone.
void inicioLista(Construtor& b, const char* paginas, const char* favorecido)
{
    // Hiding everything first means that a modality without a sheet ends with an empty area and
    // not with the sheet of the previous modality. folhaLista() makes the page control visible
    // again once a list matches.
    b.vis(paginas, false);
    b.semAbas(paginas);
    b.vis(favorecido, true);
}

void folhaLista(Construtor& b, const char* paginas, const char* folha)
{
    b.vis(paginas, true);
    b.so(folha);
}

void leiauteTributos(Construtor& b, const char* grupo)
{
    // Item 1 of the layout group gives L. Every other case gives B, including -1 when nothing is
    // selected.
    b.chama("AjustaLeiauteContasTributos", b.itemDe(grupo) == 1 ? QStringLiteral("L") : QStringLiteral("B"));
}

/// The tax sheet of Banrisul, Sofisa and Sicoob: reference and payment code only for DARF Normal.
void tributoLista(Construtor& b, const QString& m, std::initializer_list<const char*> referencia,
                  const char* favorecido, const char* rotulo, const char* exercicio)
{
    // Hides the reference controls first and shows them again at the end for 16 only; since steps
    // are carried out in order, the later one wins. Hiding the favoured panel likewise overrides
    // the step from inicioLista(), which had just shown it.
    b.vis(referencia, false);
    b.vis(favorecido, false);
    const bool dia = um(m, {"16", "18"});
    b.legenda(rotulo, dia ? s("Exercício (DDMMAAAA)") : s("Exercício (MMAAAA)"));
    // The length must agree with the mask in the caption. Codes 16 and 18 take a full date of 8
    // digits, DDMMAAAA, and the others a month and year of 6 digits, MMAAAA.
    b.maximo(exercicio, dia ? 8 : 6);
    if (m == u"16")
        b.vis(referencia, true);
}

void contaCompensacao(Construtor& b, const QString& m, bool soEmEdicao, const char* lista700, const char* lista018)
{
    // With soEmEdicao the code is written only while an existing row is being changed; without it
    // a new row qualifies too. In browsing state nothing is written in either case. The lists are
    // tried in order, and a code found in neither leaves the column alone: at Banrisul 03 gives
    // 700, 41 gives 018 and 01 gives nothing.
    if (soEmEdicao ? !b.edicao() : !b.emEdicao())
        return;
    if (NaLista(QString::fromLatin1(lista700), m))
        b.col("CODIGO_COMPENSACAO", QStringLiteral("700"));
    else if (NaLista(QString::fromLatin1(lista018), m))
        b.col("CODIGO_COMPENSACAO", QStringLiteral("018"));
}

bool bancoFornecedor(const Construtor& b)
{
    // Null, empty or non-numeric text converts to 0, so the callers run the bank field's exit
    // handler only when there is a bank code to work with.
    return b.linha("CODIGO_BANCO_FORNECEDOR").toDouble() > 0;
}

// Banrisul's modalities, matched with NaLista. The closing PreparaModalidadeBanrisul call is
// recorded for every code, even when no list matches and the page control therefore stays hidden.
void banrisul(Construtor& b, const QString& m)
{
    // Clearing comes before the branches on purpose: they may write CODIGO_COMPENSACAO again, and
    // a clear placed after them would wipe that value. Existing rows keep what is stored.
    if (b.insercao()) {
        b.col("CODIGO_COMPENSACAO", {});
        b.col("TIPO_CHAVE", {});
    }
    inicioLista(b, "pgcBanrisulTipoDocumentos", "PnlBanrisulFavorecido");
    if (NaLista(QStringLiteral("01, 03, 05, 10, 41, 43, 45"), m)) {
        folhaLista(b, "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente");
        // The PIX controls are locked for the whole branch and reopened below for 45 alone. This
        // way a change from 45 to, say, 01 locks them again.
        b.hab({"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"}, false);
        b.leitura("edt_Banrisul_chave_pix", true);
        for (const char* e : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                              "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                              "edtBanrisulDigitoContaCorrenteFornecedor"})
            b.leitura(e, false);
        b.hab("btnBanrisulBancoFornecedor", true);
        if (bancoFornecedor(b))
            b.chama("edtBanrisulBancoFornecedorExit");
        b.hab("rgpBanrisulCamaraCompensacao", !NaLista(QStringLiteral("03, 05, 41, 43, 45"), m));
        if (NaLista(QStringLiteral("01, 03, 05, 41, 43"), m))
            contaCompensacao(b, m, false, "03, 05", "41, 43");
        if (m == u"45") {
            b.hab({"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix",
                   "edt_Banrisul_chave_pix"},
                  true);
            b.leitura("edt_Banrisul_chave_pix", false);
            b.hab("rgpBanrisulCamaraCompensacao", false);
            // For PIX the compensation code is 009 on both new and changed rows. contaCompensacao
            // is not called for 45, so it does not compete with this value.
            if (b.emEdicao())
                b.col("CODIGO_COMPENSACAO", QStringLiteral("009"));
        }
        b.chama("ckb_Banrisul_tipo_chave_pixClick");
    } else if (NaLista(QStringLiteral("20, 30, 31"), m)) {
        folhaLista(b, "pgcBanrisulTipoDocumentos", "tabBanrisulTT");
        b.grade();
        // The text shown in the edit is tested here, not the row's column as in the account
        // branch, and an edit holding only blanks does not trigger the handler.
        if (!b.texto("edtBanrisulBancoFornecedorTT").trimmed().isEmpty())
            b.chama("edtBanrisulBancoFornecedorTTExit");
    } else if (NaLista(QStringLiteral("11"), m)) {
        folhaLista(b, "pgcBanrisulTipoDocumentos", "tabBanrisulContasTributosComCodigoBarras");
        leiauteTributos(b, "RdGTipoLayoutTributosBanrisul");
    } else if (NaLista(QStringLiteral("16, 17, 18"), m)) {
        folhaLista(b, "pgcBanrisulTipoDocumentos", "tabBanrisulTributo");
        tributoLista(b, m,
                     {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
                      "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                      "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
                     "PnlBanrisulFavorecido", "LblExercicioBanrisul", "edtExercicioBanrisul");
    }
    b.chama("PreparaModalidadeBanrisul");
}

// Safra's modalities are letter codes, not numbers. CC, DOC, TED and CHQ share the account sheet,
// CAB and COB the title sheet, and PreparaModalidadeSafra is called last in every case.
void safra(Construtor& b, const QString& m)
{
    if (b.insercao()) {
        b.col("CODIGO_COMPENSACAO", {});
        b.col("TIPO_CHAVE", {});
    }
    inicioLista(b, "pgcSafraTipoDocumentos", "PnlSafraFavorecido");
    if (NaLista(QStringLiteral("CC, DOC, TED, CHQ"), m)) {
        folhaLista(b, "pgcSafraTipoDocumentos", "tabSafraContaCorrente");
        if (m == u"CHQ") {
            b.legenda("tabSafraContaCorrente", s("Cheque Administrativo"));
            b.vis("pnlSafraCamaraCompensacao", false);
        } else {
            b.legenda("tabSafraContaCorrente", s("DOC / TED / Crédito em Conta"));
            b.vis("pnlSafraCamaraCompensacao", true);
            // The clearing group follows the modality: DOC selects item 0, TED item 1 and CC item
            // 2. It is then locked, so the user cannot make it disagree with the code. A cheque
            // hides the whole panel instead.
            b.item("rgpSafraCamaraCompensacao", m == u"DOC" ? 0 : m == u"TED" ? 1 : 2);
            b.hab("rgpSafraCamaraCompensacao", false);
        }
        for (const char* e : {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
                              "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"})
            b.leitura(e, false);
        b.hab("btnSafraBancoFornecedor", true);
        if (bancoFornecedor(b))
            b.chama("edtSafraBancoFornecedorExit");
        b.item("rgSafraTipoDocumento", 5);
        b.item("rgSafraCodigoOcorrencia", 0);
    } else if (NaLista(QStringLiteral("CAB, COB"), m)) {
        folhaLista(b, "pgcSafraTipoDocumentos", "tabSafraTitulo");
        b.legenda("tabSafraTitulo", s("Liquidação de cobrança"));
        b.grade();
        if (!b.texto("edtSafraBancoFornecedorTT").trimmed().isEmpty())
            b.chama("edtSafraBancoFornecedorTTExit");
        // On the title sheet the defaults 5 and 0 are applied only when the group has no
        // selection, so a choice already made survives a redisplay. The account sheet above sets
        // its two groups each time.
        if (b.itemDe("rgSafraTipoDocumentoTT") < 0)
            b.item("rgSafraTipoDocumentoTT", 5);
        if (b.itemDe("rgSafraCodigoOcorrenciaTT") < 0)
            b.item("rgSafraCodigoOcorrenciaTT", 0);
    }
    b.chama("PreparaModalidadeSafra");
}

// Sofisa's modalities, including a PIX sheet of its own. The tax branch accepts 16 to 27, but
// tributoLista() treats only 16 and 18 as full dates and only 16 as having a reference.
void sofisa(Construtor& b, const QString& m)
{
    inicioLista(b, "pgcSofisaTipoDocumentos", "pnlSofisaFavorecido");
    if (NaLista(QStringLiteral("01, 03, 04, 05, 41, 43, 44, 50, 70"), m)) {
        folhaLista(b, "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente");
        b.hab("rgpSofisaCamaraCompensacao", true);
        if (bancoFornecedor(b))
            b.chama("edtSofisaBancoFornecedorExit");
        if (NaLista(QStringLiteral("03, 41, 43, 44"), m)) {
            // The clearing group opened a few lines earlier is locked again for the codes whose
            // compensation follows from the modality. On a row in edit state 03 gives 700 and 41,
            // 43 or 44 give 018; a new row gets no value from this call.
            b.hab("rgpSofisaCamaraCompensacao", false);
            contaCompensacao(b, m, true, "03", "41, 43, 44");
        } else {
            // Codes 01, 04, 05, 50 and 70 have no compensation code derived from the modality, so
            // one left by an earlier TED or DOC choice is removed.
            b.col("CODIGO_COMPENSACAO", {});
        }
    } else if (NaLista(QStringLiteral("30, 31"), m)) {
        folhaLista(b, "pgcSofisaTipoDocumentos", "tabSofisaTT");
        b.grade();
        if (!b.texto("edtSofisaBancoFornecedorTT").trimmed().isEmpty())
            b.chama("edtSofisaBancoFornecedorTTExit");
    } else if (NaLista(QStringLiteral("11"), m)) {
        folhaLista(b, "pgcSofisaTipoDocumentos", "tabSofisaContasTributosComCodigoBarras");
        leiauteTributos(b, "RdGTipoLayoutTributosSofisa");
    } else if (NaLista(QStringLiteral("16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"), m)) {
        folhaLista(b, "pgcSofisaTipoDocumentos", "tabSofisaTributo");
        tributoLista(b, m,
                     {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
                      "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
                      "ettSofisaTributoCodPagamento"},
                     "pnlSofisaFavorecido", "LblExercicioSofisa", "edtExercicioSofisa");
    } else if (NaLista(QStringLiteral("45, 47"), m)) {
        folhaLista(b, "pgcSofisaTipoDocumentos", "tabSofisaPIX");
        b.hab({"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"}, m == u"45");
        b.hab("edt_sofisa_pix_qrcode", m == u"47");
        b.item("ckb_sofisa_tipo_do_pagamento", 0);
    }
    b.chama("PreparaModalidadeSofisa");
}

// The same flow as sofisa() with fewer codes and no PIX sheet. Several controls have numbered
// names, such as cxDBRadioGroup28 for the clearing group and DBEdit156 for the bank field, so
// check them against the form before changing one.
void sicoob(Construtor& b, const QString& m)
{
    inicioLista(b, "PgCSicoob", "PnlFavorecidoCPF_CNPJSicoob");
    if (NaLista(QStringLiteral("01, 03, 05, 41, 43"), m)) {
        folhaLista(b, "PgCSicoob", "TbSCreditoCCSicoob");
        b.hab("cxDBRadioGroup28", true);
        if (bancoFornecedor(b))
            b.chama("DBEdit156Exit");
        if (NaLista(QStringLiteral("03, 41, 43"), m)) {
            b.hab("cxDBRadioGroup28", false);
            contaCompensacao(b, m, true, "03", "41, 43");
        } else {
            b.col("CODIGO_COMPENSACAO", {});
        }
    } else if (NaLista(QStringLiteral("30, 31"), m)) {
        folhaLista(b, "PgCSicoob", "TbSDupBancariaSicoob");
        b.grade();
        if (!b.texto("DBEdtCodBancoFornSicoob").trimmed().isEmpty())
            b.chama("DBEdtCodBancoFornSicoobExit");
    } else if (NaLista(QStringLiteral("11"), m)) {
        folhaLista(b, "PgCSicoob", "TbSContasTributosComCodigoBarrasSicoob");
        leiauteTributos(b, "RdGTipoLayoutTributosSicoob");
    } else if (NaLista(QStringLiteral("16, 17, 18"), m)) {
        folhaLista(b, "PgCSicoob", "TbSTributoSicoob");
        tributoLista(b, m,
                     {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob",
                      "DBText25"},
                     "PnlFavorecidoCPF_CNPJSicoob", "LblExercicioSicoob", "DBEditExercicioSicoob");
    }
    b.chama("PreparaModalidadeSicoob");
}

// --- common end -------------------------------------------------------------------------------------

struct ControlesFavorecido
{
    // One entry per bank, saying which control must be visible for the favoured name and which for
    // the document. Where both sit on the same panel or sheet, the same name appears twice.
    int banco;
    bool cnab240; // only for 237
    const char* nome;
    const char* documento;
};

// Read by the last step of fimComum and by ControlesLidos(), so a bank added here also has its
// panels included in the controls to be supplied. For a bank without an entry nothing is emptied.
constexpr ControlesFavorecido kControlesFavorecido[] = {
    {1, false, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
    {33, false, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {41, false, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
    {237, false, "TabBradesco", "TabBradesco"},
    {237, true, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {341, false, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {356, false, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {399, false, "TabHSBC", "TabHSBC"},
    {409, false, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
    {422, false, "PnlSafraFavorecido", "PnlSafraFavorecido"},
    {637, false, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
    {745, false, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
    {756, false, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
};

bool algumVisivel(const Construtor& b, std::initializer_list<const char*> cs)
{
    for (const char* c : cs)
        if (b.visivelAgora(c))
            return true;
    return false;
}

// Runs after the bank's function because it depends on the panels that function showed or hid. The
// numbered order matters: the name and document are filled from the supplier, the Itaú drawer
// copies them, then the title's own favoured party replaces them, and finally anything without a
// visible panel is emptied. Steps 1, 3, 5 and 6 touch new rows only; 2 and 4 also complete
// existing ones.
void fimComum(Construtor& b, const Entrada& e)
{
    const bool novo = b.insercao();
    // 1. The name of a new row from the supplier.
    if (novo && vazio(b.linha("RAZAO_SOCIAL_FAVORECIDO"))
        && algumVisivel(b, {"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
                            "pnlFavorecidoUnb", "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco",
                            "TabBradescoCNAB240", "TabHSBC"}))
        b.col("RAZAO_SOCIAL_FAVORECIDO", b.titulo("RAZAO_SOCIAL_FORNECEDOR"));
    // 2. Itaú drawer and payer.
    const bool itau = b.visivelAgora("pnlFavorecidoItau");
    // The condition is the panel's flag, not the bank number. Because an unknown control counts as
    // visible, the caller has to supply pnlFavorecidoItau as hidden for other banks, or their rows
    // would receive drawer and payer data.
    if (itau) {
        if (vazio(b.linha("RAZAO_SOCIAL_SACADOR")))
            b.col("RAZAO_SOCIAL_SACADOR", b.linha("RAZAO_SOCIAL_FAVORECIDO"));
        // The lookup is optional: with no function supplied, or no company found, the payer
        // columns stay as they are. The three are written together and only when the payer's name
        // is empty, so a payer already on the row is not mixed with another company's document.
        const std::optional<QVariantMap> empresa =
            e.empresaLocal ? e.empresaLocal(b.titulo("CODIGO_EMPRESA_LOCAL")) : std::nullopt;
        if (empresa && vazio(b.linha("RAZAO_SOCIAL_PAGADOR"))) {
            b.col("RAZAO_SOCIAL_PAGADOR", empresa->value(QStringLiteral("RAZAO_SOCIAL")));
            b.col("TIPO_PESSOA_PAGADOR", empresa->value(QStringLiteral("TIPO_PESSOA")));
            b.col("CNPJ_CPF_PAGADOR", empresa->value(QStringLiteral("CGC")));
        }
    }
    // 3. Person type and document of a new row from the supplier.
    if (novo && vazio(b.linha("CNPJ_CPF_FAVORECIDO"))
        && algumVisivel(b, {"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal",
                            "pnlDadosFavorecidoUnb", "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander",
                            "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        b.col("TIPO_PESSOA_FAVORECIDO", b.titulo("TIPO_PESSOA_FORNECEDOR"));
        b.col("CNPJ_CPF_FAVORECIDO", b.titulo("CGC_FORNECEDOR"));
    }
    // 4. Itaú drawer document.
    if (itau && vazio(b.linha("CNPJ_CPF_SACADOR"))) {
        // Placed after step 3 so that the drawer receives the document just filled from the
        // supplier. Being before step 5, it does not pick up the title's separate favoured party.
        b.col("TIPO_PESSOA_SACADOR", b.linha("TIPO_PESSOA_FAVORECIDO"));
        b.col("CNPJ_CPF_SACADOR", b.linha("CNPJ_CPF_FAVORECIDO"));
    }
    // 5. A favoured party other than the supplier, from the title.
    if (novo && b.titulo("CODIGO_FAVORECIDO").toDouble() != 0) {
        // A null document is passed on as an invalid value, so the column is cleared instead of
        // receiving an empty string. The writes in this step are unconditional and replace what
        // steps 1 and 3 put there.
        const QVariant cgc = b.titulo("CGC_FAVORECIDO");
        b.col("TIPO_PESSOA_FAVORECIDO", b.titulo("TIPO_PESSOA_FORNECEDOR"));
        b.col("CNPJ_CPF_FAVORECIDO", cgc.isNull() ? QVariant() : QVariant(cgc.toString()));
        b.col("CODIGO_BANCO_FORNECEDOR", b.titulo("CODIGO_BANCO_FAVORECIDO_CCE"));
        b.col("CODIGO_AGENCIA_FORNECEDOR", b.titulo("AGENCIA_FAVORECIDO_CCE"));
        b.col("CONTA_CORRENTE_FORNECEDOR", b.titulo("CONTA_FAVORECIDO_CCE"));
        b.col("DIGITO_AGENCIA_FORNECEDOR", b.titulo("DIGITO_AGENCIA_CCE"));
        b.col("DIGITO_CONTA_FORNECEDOR", b.titulo("DIGITO_CONTA_FAVORECIDO_CCE"));
        b.col("RAZAO_SOCIAL_FAVORECIDO", b.titulo("RAZAO_FAVORECIDO"));
    }
    // 6. Name and document a new row cannot show are emptied.
    if (!novo)
        return;
    // Example: a new row for bank 1 with modality 16 and a favoured party in the title gets its
    // name in step 5, but brasil() hid both favoured panels, so the name is replaced by an empty
    // string here. With modality 11 the name panel is visible, so only the person type and
    // document are emptied.
    for (const ControlesFavorecido& c : kControlesFavorecido) {
        // Bank 237 has two entries and the layout picks one: CNAB 240 uses
        // pnlDadosFavorecidoBradesco, any other layout TabBradesco. For the other banks cnab240 is
        // ignored.
        if (c.banco != e.banco || (c.banco == 237 && c.cnab240 != (e.leiaute == u"CNAB 240")))
            continue;
        // Only a non-null column is emptied, so a name that was never filled stays null instead of
        // turning into an empty string.
        if (!b.linha("RAZAO_SOCIAL_FAVORECIDO").isNull() && !b.visivelAgora(c.nome))
            b.col("RAZAO_SOCIAL_FAVORECIDO", QString(""));
        if (!b.linha("CNPJ_CPF_FAVORECIDO").isNull() && !b.visivelAgora(c.documento)) {
            b.col("TIPO_PESSOA_FAVORECIDO", QString(""));
            b.col("CNPJ_CPF_FAVORECIDO", QString(""));
        }
    }
}

} // namespace

// --- Modelo -----------------------------------------------------------------------------------------

std::optional<QVariant> Modelo::ultimo(Passo::Tipo tipo, const QString& controle, int item) const
{
    // Searches from the end because later steps override earlier ones. For Santander with 01,
    // pnlObservacao is first hidden and then shown, and the answer is true. The item number must
    // match too, so radio items of one group are told apart.
    for (auto it = passos.rbegin(); it != passos.rend(); ++it)
        if (it->tipo == tipo && it->controle == controle && it->item == item)
            return it->valor;
    return std::nullopt;
}

std::optional<bool> Modelo::visivel(const QString& c) const
{
    // No value means that no Visivel step named the control, which differs from false, meaning it
    // was hidden. Sheets switched with aba() are recorded under another type and are not found
    // here.
    const auto v = ultimo(Passo::Visivel, c);
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

std::optional<bool> Modelo::aba(const QString& c) const
{
    // Looks at Aba steps only. A sheet opened through so() is recorded as SoAba and gives no value
    // here.
    const auto v = ultimo(Passo::Aba, c);
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

std::optional<QVariant> Modelo::coluna(const QString& c) const
{
    // The outer optional tells whether the column was written at all. A present but invalid
    // QVariant means the steps cleared the column.
    return ultimo(Passo::Coluna, c);
}

bool Modelo::chama(const QString& handler) const
{
    for (const Passo& p : passos)
        if (p.tipo == Passo::Chamada && p.controle == handler)
            return true;
    return false;
}

// Tells whether some step acts on a control whose name begins with the prefix. Column writes,
// handler calls and messages are left out because their name field holds a column, a handler or a
// title instead of a control.
bool Modelo::tocaControles(const QString& prefixo) const
{
    for (const Passo& p : passos)
        if (p.tipo != Passo::Coluna && p.tipo != Passo::Chamada && p.tipo != Passo::Mensagem
            && p.controle.startsWith(prefixo))
            return true;
    return false;
}

// Row columns whose current values matter to the builders. One missing from Entrada::linha reads
// as an invalid value, which vazio() takes for empty, so a filled column could be overwritten with
// a default. Extend the list when a builder starts to read another column. It is built once, on
// the first call.
const QStringList& ColunasLidas()
{
    static const QStringList k = {
        QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),
        QStringLiteral("TIPO_PESSOA_FAVORECIDO"),  QStringLiteral("CNPJ_CPF_FAVORECIDO"),
        QStringLiteral("RAZAO_SOCIAL_SACADOR"),    QStringLiteral("CNPJ_CPF_SACADOR"),
        QStringLiteral("RAZAO_SOCIAL_PAGADOR"),    QStringLiteral("DESCRICAO_MODALIDADE"),
        QStringLiteral("TIPO_CHAVE"),              QStringLiteral("CHAVE_PIX"),
        QStringLiteral("PAGAMENTO_FGTS"),          QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("CODIGO_BANCO_MODALIDADE")};
    return k;
}

// The counterpart for the title: supplier data for steps 1 and 3 of fimComum, the favoured party's
// data for step 5, the local company for the payer lookup and the observation for Santander's
// warning.
const QStringList& ColunasTitulo()
{
    static const QStringList k = {
        QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),     QStringLiteral("TIPO_PESSOA_FORNECEDOR"),
        QStringLiteral("CGC_FORNECEDOR"),              QStringLiteral("CODIGO_FAVORECIDO"),
        QStringLiteral("CGC_FAVORECIDO"),              QStringLiteral("RAZAO_FAVORECIDO"),
        QStringLiteral("CODIGO_BANCO_FAVORECIDO_CCE"), QStringLiteral("AGENCIA_FAVORECIDO_CCE"),
        QStringLiteral("DIGITO_AGENCIA_CCE"),          QStringLiteral("CONTA_FAVORECIDO_CCE"),
        QStringLiteral("DIGITO_CONTA_FAVORECIDO_CCE"), QStringLiteral("CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("CODIGO_FORNECEDOR"),           QStringLiteral("OBSERVACAO_PAGFOR")};
    return k;
}

const QStringList& ControlesLidos()
{
    static const QStringList k = [] {
        QStringList l;
        // The favoured panels come from the table, so they cannot drift apart from it. The names
        // added below it are read for different things: visibility for panels and sheets, the
        // selected item for radio groups, and the text for edits and the Santander combo.
        for (const ControlesFavorecido& c : kControlesFavorecido)
            l << s(c.nome) << s(c.documento);
        l << QStringLiteral("pnlFavorecidoBradesco") << QStringLiteral("PnlFavorecidoSicoob")
          << QStringLiteral("TabBradescoCNAB240") << QStringLiteral("TabCreditoCCCtb")
          << QStringLiteral("RdGTipoLayoutTributosBanrisul") << QStringLiteral("RdGTipoLayoutTributosSofisa")
          << QStringLiteral("RdGTipoLayoutTributosSicoob") << QStringLiteral("rgSafraTipoDocumentoTT")
          << QStringLiteral("rgSafraCodigoOcorrenciaTT") << QStringLiteral("edtBanrisulBancoFornecedorTT")
          << QStringLiteral("edtSafraBancoFornecedorTT") << QStringLiteral("edtSofisaBancoFornecedorTT")
          << QStringLiteral("DBEdtCodBancoFornSicoob") << QStringLiteral("dbFormaLancamentoSantander");
        // The table repeats a name where one control serves both the name and the document, as
        // PnlSafraFavorecido does, and the duplicates are dropped here.
        l.removeDuplicates();
        return l;
    }();
    return k;
}

// Each entry is trimmed after the split, so "01, 03" matches 03 despite the blank. Whole entries
// are compared: 0 does not match 03. An empty code is rejected at once and so matches no list, not
// even one with an empty entry.
bool NaLista(const QString& lista, const QString& codigo)
{
    if (codigo.isEmpty())
        return false;
    for (const QString& c : lista.split(u','))
        if (c.trimmed() == codigo)
            return true;
    return false;
}

// Computes the display for the modality and bank in e. The favoured panels and columns depend on
// the state passed in, so the result holds for that state only. Bank 399 has no case here, as
// hsbc() arranges its sheets when the form is chosen; it still goes through fimComum, like any
// other bank number.
Modelo MostraTabModalidade(const Entrada& e)
{
    Construtor b(e);
    // Recorded before the bank's steps so that these are only starting values: bradescoCnab240()
    // can open TabPix again and santander() can show the observation panel.
    b.aba("TabPix", false);
    b.vis("pnlObservacao", false);
    const QString& m = e.modalidade;
    switch (e.banco) {
    case 1: brasil(b, m, e.fgts); break;
    case 33: santander(b, m); break;
    case 341: itau(b, m); break;
    case 356: real(b, m, e.fgts); break;
    case 409: unibanco(b, m); break;
    case 237:
        if (e.leiaute == u"CNAB 240")
            bradescoCnab240(b, m);
        else
            pagfor(b, m);
        break;
    case 41: banrisul(b, m); break;
    case 422: safra(b, m); break;
    case 637: sofisa(b, m); break;
    case 745: citibank(b, m); break;
    case 756: sicoob(b, m); break;
    default: break;
    }
    fimComum(b, e);
    // The model is a member of a local object, so it would be copied without the explicit move.
    // The Construtor is not used after this.
    return std::move(b.m);
}

// --- launch forms -----------------------------------------------------------------------------------

int TabelaFormas::indice(const QString& descricao, const QString& codigo) const
{
    // Two ways to find a row's item again. Tables with reselecionaPorCodigo go by the code alone;
    // the others go by the stored caption, compared exactly, and use the code only if no caption
    // was stored. At Santander an empty caption with code 11 gives index 4, while an unknown
    // caption gives -1 even if the code is known.
    if (reselecionaPorCodigo) {
        for (size_t i = 0; i < itens.size(); ++i)
            if (!codigo.isEmpty() && itens[i].codigo == codigo)
                return int(i);
        return -1;
    }
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].legenda == descricao)
            return int(i);
    // A row stored without the caption (written by a generator or an older version) shows its code's item.
    if (!descricao.isEmpty())
        return -1;
    for (size_t i = 0; i < itens.size(); ++i)
        if (!codigo.isEmpty() && itens[i].codigo == codigo)
            return int(i);
    return -1;
}

namespace {

// Two different ways to empty a column: kLimpa is an invalid value and makes it null, kVazio
// writes an empty string. They are not interchangeable, since isNull() tests such as those at the
// end of fimComum tell them apart.
const QVariant kLimpa;
const QVariant kVazio = QString(QStringLiteral(""));

// The marks come before the effects in the parameters, because most items with extras need only
// marks, but the aggregate stores them the other way round.
ItemForma it(const char* legenda, const char* codigo, unsigned marcas = 0, std::vector<Efeito> efeitos = {})
{
    return {s(legenda), s(codigo), std::move(efeitos), marcas};
}

// An effect for new rows only: it gives a starting value and leaves an existing row's own value
// alone.
Efeito ins(const char* coluna, QVariant v)
{
    return {coluna, std::move(v), true};
}

// An effect applied in every row state, replacing what the row holds.
Efeito sempre(const char* coluna, QVariant v)
{
    return {coluna, std::move(v), false};
}

// Builds the combos' items. An item's position is its index in the combo, and some code depends on
// it: hsbc() works entirely by index, and FormaLancamentoEscolhida tests item 0 for Santander and
// items 5 to 14 for Real. Inserting or reordering items there means adjusting those tests as well.
std::vector<TabelaFormas> constroiTabelas()
{
    const QVariant v22 = QStringLiteral("22");
    std::vector<TabelaFormas> t;
    t.push_back({QStringLiteral("dbFormaLancamentoItau"), 341,
                 {it("CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"),
                  it("CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", LimpaConta),
                  it("DOC \"C\"", "03"),
                  it("CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"),
                  it("CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"),
                  it("DOC \"D\"", "07"),
                  it("ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", LimpaConta),
                  it("PAGAMENTO DE CONCESSIONÁRIAS", "13"),
                  it("DARF NORMAL", "16"),
                  it("GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"),
                  it("DARF SIMPLES", "18"),
                  it("IPTU", "19"),
                  it("GARE - SP ICMS", "22"),
                  it("IPVA", "25"),
                  it("DPVAT", "27"),
                  it("GR-PR - COM CÓDIGO DE BARRAS", "28"),
                  it("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"),
                  it("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"),
                  it("TED - OUTRO TITULAR", "41"),
                  it("TED - MESMO TITULAR", "43"),
                  it("CARTÃO SALÁRIO", "60"),
                  it("PIX TRANSFERÊNCIA", "45", PixChave),
                  it("PIX QR-CODE", "47", PixQr)}});
    // Many captions end in a tab, which is part of the text written to DESCRICAO_MODALIDADE. The
    // true that closes this table makes indice() find the item by code, so the stored caption need
    // not match.
    t.push_back({QStringLiteral("DBCBFormaLancamentoBradesco"), 237,
                 {it("Cadastro de favorecidos \t", "99"),
                  it("Cartão Salário\t", "04"),
                  it("Cheque Pagamento / Administrativo\t", "02", LimpaConta),
                  it("Crédito em Conta Corrente\t", "01"),
                  it("Crédito em Conta Poupança\t", "05"),
                  it("Débito em Conta Corrente\t", "50"),
                  it("Depósito Judicial em Conta Corrente\t", "71"),
                  it("Depósito Judicial em Poupança\t", "72"),
                  it("DOC/TED\t", "03"),
                  it("Extrato de Conta Corrente\t", "40"),
                  it("Extrato de Conta Investimento\t", "73"),
                  it("Extrato para Gestão de Caixa\t", "70"),
                  it("Liquidação de Títulos do Próprio Banco", "30"),
                  it("OP à Disposição\t", "10"),
                  it("Pagamento com Autenticação\t", "20"),
                  it("Pagamento de Contas e Tributos com Código de Barras\t", "11"),
                  it("Pagamento de Títulos de Outros Bancos", "31"),
                  it("Pix QR-CODE", "47", PixQr),
                  it("Pix Transferência", "45", PixChave),
                  it("TED - Mesma Titularidade \t", "43"),
                  it("TED - Outra Titularidade \t", "41"),
                  it("TED para Transferência de Conta Investimento\t", "44"),
                  it("Tributo - DARF Normal\t", "16"),
                  it("Tributo - DARF Simples\t", "18"),
                  it("Tributo - DARJ\t", "21"),
                  it("Tributo - DPVAT\t", "27"),
                  it("Tributo - GARE-SP DR\t", "23"),
                  it("Tributo - GARE-SP ICMS\t", "22"),
                  it("Tributo - GARE-SP ITCMD\t", "24"),
                  it("Tributo - GPS (Guia da Previdência Social)\t", "17"),
                  it("Tributo - IPTU - Prefeituras\t", "19"),
                  it("Tributo - IPVA\t", "25"),
                  it("Tributo - Licenciamento\t", "26")},
                 true});
    // Most tax items set purpose 22 for new rows only, whereas 26, 27, 30 and 31 write theirs in
    // every state. Item 11 has no fixed purpose: its FinalidadeFgts mark chooses between 98 and 22
    // from the row's FGTS flag.
    t.push_back({QStringLiteral("dbFormaLancamentoReal"), 356,
                 {it("Crédito em Conta Corrente", "01", LimpaContribuinte, {sempre("CODIGO_BANCO_FORNECEDOR", 356)}),
                  it("Cheque Pagamento / Administrativo", "02", LimpaContribuinte,
                     {sempre("CONTA_CORRENTE_FORNECEDOR", kVazio), sempre("DIGITO_CONTA_FORNECEDOR", kVazio)}),
                  it("DOC / TED", "03", LimpaContribuinte),
                  it("Recibo (OP à Disposição)", "10", LimpaContribuinte,
                     {sempre("CODIGO_BANCO_FORNECEDOR", 356), sempre("CONTA_CORRENTE_FORNECEDOR", kVazio),
                      sempre("DIGITO_CONTA_FORNECEDOR", kVazio)}),
                  it("Pagamento de Contas e Tributos com Código de Barras", "11", FinalidadeFgts),
                  it("Tributo - DARF Normal", "16", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - GPS (Guia da Previdência Social)", "17", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - DARF Simples", "18", 0,
                     {ins("FINALIDADE_DOC", v22), sempre("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106")),
                      sempre("VALOR_RECEITA_BRUTA_ACUMULADA", 0)}),
                  it("Pagamento com Autenticação", "20"),
                  it("Tributo - GARE SP ICMS", "22", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - GARE SP DR", "23", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - GARE SP ITCMD", "24", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - IPVA SP", "25", 0, {ins("FINALIDADE_DOC", v22)}),
                  it("Tributo - Licenciamento SP", "26", 0, {sempre("FINALIDADE_DOC", v22)}),
                  it("Tributo - DPVAT SP", "27", 0,
                     {sempre("FINALIDADE_DOC", v22), sempre("NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("5"))}),
                  it("Liquidação de Títulos do Próprio Banco", "30", 0, {sempre("FINALIDADE_DOC", QStringLiteral("98"))}),
                  it("Pagamento de Títulos de Outros Bancos", "31", LimpaContribuinte,
                     {sempre("FINALIDADE_DOC", QStringLiteral("98"))}),
                  it("TED - Outra Titularidade", "41", LimpaContribuinte),
                  it("TED - Mesma Titularidade", "43", LimpaContribuinte)}});
    // Enviavel marks the forms that do not trigger the warning about the title's observation.
    // SoSantander, on 01 alone, requires the supplier's bank to be 33.
    t.push_back({QStringLiteral("dbFormaLancamentoSantander"), 33,
                 {it("Crédito em Conta Corrente", "01", Enviavel | SoSantander,
                     {sempre("CODIGO_COMPENSACAO", QStringLiteral("000"))}),
                  it("Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", Enviavel,
                     {sempre("CODIGO_COMPENSACAO", QStringLiteral("700"))}),
                  it("Crédito em Conta Poupança", "05", Enviavel),
                  it("Ordem de Pagamento/Recibo", "10", Enviavel | LimpaConta),
                  it("Pagamento de Contas e Tributos com Código de Barras", "11"),
                  it("Tributo - DARF Normal", "16"),
                  it("Tributo - GPS (Guia da Previdência Social)", "17"),
                  it("Tributo - DARF Simples", "18"),
                  it("Caixa \"Autenticação\"", "20", Enviavel),
                  it("Tributo - GARE SP ICMS", "22"),
                  it("Tributo - GARE SP DR", "23"),
                  it("Tributo - GARE SP ITCMD", "24"),
                  it("Tributo - IPVA SP, RS e MG", "25"),
                  it("Tributo - LICENCIAMENTO SP, RS e MG", "26"),
                  it("Tributo - DPVAT SP, RS e MG", "27"),
                  it("Liquidação de Títulos do Próprio Banco", "30"),
                  it("Liquidação de Títulos outros Bancos", "31"),
                  it("Ordem de Crédito por Teleprocessamento - OCT", "35")}});
    const QVariant tributo = QStringLiteral("1");
    const QVariant seis = QStringLiteral("6");
    t.push_back({QStringLiteral("dbFormaLancamentoUnb"), 409,
                 {it("Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", LimpaContribuinte,
                     {ins("FINALIDADE_DOC", QStringLiteral("2"))}),
                  it("Crédito em Conta Corrente do Unibanco", "02", LimpaContribuinte,
                     {ins("FINALIDADE_DOC", QStringLiteral("2")), ins("CODIGO_COMPENSACAO", QStringLiteral("5")),
                      sempre("CODIGO_BANCO_FORNECEDOR", 409)}),
                  it("OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03", LimpaContribuinte,
                     {sempre("FINALIDADE_DOC", kVazio), sempre("CODIGO_BANCO_FORNECEDOR", 409)}),
                  it("Ordem Pagamento/Cheque Administrativo", "04", LimpaContribuinte,
                     {sempre("CODIGO_BANCO_FORNECEDOR", 409), ins("FINALIDADE_DOC", QStringLiteral("7"))}),
                  it("Liquidação de Títulos do Próprio Banco", "30", LimpaContribuinte),
                  it("Pagamento de Títulos de Outros Bancos", "31", LimpaContribuinte,
                     {sempre("FINALIDADE_DOC", QStringLiteral("9"))}),
                  it("Tributo - DARF Simples", "05", 0,
                     {sempre("TIPO_CONTRIBUINTE", tributo), sempre("FINALIDADE_DOC", seis),
                      ins("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"))}),
                  it("Tributo - DARF Normal", "06", 0, {sempre("TIPO_CONTRIBUINTE", tributo), sempre("FINALIDADE_DOC", seis)}),
                  it("Tributo - GPS (Guia da Previdência Social)", "07", 0,
                     {sempre("TIPO_CONTRIBUINTE", tributo), sempre("FINALIDADE_DOC", seis)})}});
    // Every item except 073 clears CODIGO_FILIAL. That matches citibank(), which shows the branch
    // panel for 073 only, so no branch remains on the row once the panel is hidden.
    t.push_back({QStringLiteral("dbFormaLancamentoCtb"), 745,
                 {it("DOC COMPE", "071", 0, {sempre("CODIGO_FILIAL", kLimpa)}),
                  it("Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", 0,
                     {sempre("CODIGO_FILIAL", kLimpa)}),
                  it("Cheque administrativo", "073"),
                  it("Pagamento de título bancário (Ficha de Compensação)", "081", 0, {sempre("CODIGO_FILIAL", kLimpa)}),
                  it("TED (novo)", "083", 0, {sempre("CODIGO_FILIAL", kLimpa)})}});
    // The first eight items stand in the order hsbc() expects, 0 to 5 for its credit sheet and 6
    // and 7 for the title sheet. The last one is blank with no code: choosing it writes the
    // caption but leaves MODALIDADE_PAGAMENTO and the sheets alone.
    t.push_back({QStringLiteral("DBComboBox2"), 399,
                 {it("Crédito Conta Corrente", "01"), it("Crédito Administrativo", "02"),
                  it("DOC - Documento de Crédito", "03"), it("Crédito em Conta Poupança", "05"),
                  it("Emissão de Cheque Salário", "07"), it("Arrecadação de Tributos Federais", "34"),
                  it("Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"),
                  it("Liquidação de Títulos em Carteira em outros Bancos", "31"), it(" ", "")}});
    return t;
}

// Agency and account with their check digits. The bank column is not among them; code that must
// clear the bank does it separately, as aplicaPix does.
const char* const kConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                              "DIGITO_CONTA_FORNECEDOR"};

void limpaInss(Construtor& b)
{
    b.col("CODIGO_PARAMETRO_PAG_INSS", kLimpa);
    b.col("ID_PARAMETRO_PAGAMENTO_INSS", kLimpa);
}

// Applies an item in a fixed order: code, effects, then marks. The marks come last, so a clear
// wins over an effect on the same column. Because the code goes through col(), later reads of
// MODALIDADE_PAGAMENTO, such as the INSS test, see the new modality.
void aplicaItem(Construtor& b, const ItemForma& i, const QVariant& fgts)
{
    b.col("MODALIDADE_PAGAMENTO", i.codigo);
    for (const Efeito& f : i.efeitos)
        if (!f.soNaInsercao || b.insercao())
            b.col(f.coluna, f.valor);
    if (i.marcas & LimpaConta)
        for (const char* c : kConta)
            b.col(c, kLimpa);
    if (i.marcas & LimpaContribuinte) {
        b.col("TIPO_CONTRIBUINTE", kLimpa);
        b.col("ID_CONTRIBUINTE", kLimpa);
    }
    // Decides the purpose on new rows only. A null or zero FGTS flag gives 98 and any other number
    // gives 22.
    if (i.marcas & FinalidadeFgts && b.insercao())
        b.col("FINALIDADE_DOC", fgts.toInt() == 0 ? QStringLiteral("98") : QStringLiteral("22"));
}

/// PIX items: the PIX sheet active, account columns cleared, the key from the supplier for a key transfer.
void aplicaPix(Construtor& b, const ItemForma& i, const char* folha)
{
    // Does nothing for items without a PIX mark, so callers can use it for every item. For a key
    // transfer the row keeps its key columns and loses the QR code; for a QR code it is the
    // reverse. Bank and account are cleared in both cases.
    if (!(i.marcas & (PixChave | PixQr)))
        return;
    if (i.marcas & PixChave)
        b.chama("ChavePixDoFornecedor");
    b.ativa(folha);
    b.col("CODIGO_BANCO_FORNECEDOR", kLimpa);
    b.col("BANCO_CREDITO", kLimpa);
    for (const char* c : kConta)
        b.col(c, kLimpa);
    if (i.marcas & PixChave) {
        b.col("PIX_QRCODE", kLimpa);
    } else {
        b.col("TIPO_CHAVE", kLimpa);
        b.col("CHAVE_PIX", kLimpa);
    }
}

// Arranges the HSBC sheets by combo index, not by code. Indexes 0 to 5 use the credit sheet and
// the table below, 6 and 7 the title sheet; any other index, such as -1 or the blank item 8,
// records no step.
void hsbc(Construtor& b, int indice)
{
    struct Arranjo
    {
        const char* legenda;
        // Each digit covers a pair of fields: agencia rules DBEdit7 and DBEdit9, conta rules
        // DBEdit8 and DBEdit10. Index 1, with 1 and 0, leaves the first pair editable and makes
        // the second read-only.
        int agencia, conta; // 1 open, 0 locked
        // banco399 proposes HSBC's own bank code and runs the bank field's exit handler. valor
        // opens DBEdit3; where it is false the field gets no step and keeps its current state.
        bool banco399, valor;
    };
    static const Arranjo kCredito[] = {
        {"Crédito em Conta Corrente", 1, 1, true, true},
        {"Crédito Administrativo", 1, 0, true, false},
        {"DOC - Documento de Ordem de Crédito", 1, 1, false, true},
        {"Crédito em Conta Poupança", 0, 1, true, true},
        {"Emissão de Cheque Salário", 0, 0, true, false},
        {"Arrecadação de Tributos Federeais", 0, 0, true, false},
    };
    // Read once, before any write, so the tests below see the supplier's bank as it was when the
    // form was picked.
    const QString banco = b.linha("CODIGO_BANCO_FORNECEDOR").toString();
    if (indice >= 0 && indice <= 5) {
        const Arranjo& a = kCredito[indice];
        b.vis("PageControl3", true);
        b.so("TabSheet1");
        b.legenda("TabSheet1", s(a.legenda));
        if (indice == 0 && b.insercao())
            b.col("TIPO_CONTA", 1);
        if (indice == 3)
            b.col("TIPO_CONTA", 2);
        if (indice == 5)
            b.col("FINALIDADE_DOC", QStringLiteral("95"));
        b.leitura("AdrockDBRadioGroup12", indice == 5);
        if (a.banco399) {
            // Only an empty bank is replaced by 399; one already on the row is kept. The exit
            // handler is called in both cases.
            if (banco.isEmpty())
                b.col("CODIGO_BANCO_FORNECEDOR", 399);
            b.chama("DBEdit6Exit");
        }
        for (const char* e : {"DBEdit7", "DBEdit9"})
            b.leitura(e, !a.agencia);
        for (const char* e : {"DBEdit8", "DBEdit10"})
            b.leitura(e, !a.conta);
        if (a.valor)
            b.leitura("DBEdit3", false);
        // Index 5, the federal taxes item, is the only one that uses the INSS payment parameter.
        // Every other credit item clears both parameter columns and hides the four controls.
        const bool inss = indice == 5;
        if (!inss)
            limpaInss(b);
        b.vis({"Label17", "DBEdit11", "DBText4", "SpeedButton9"}, inss);
    } else if (indice == 6 || indice == 7) {
        b.vis("PageControl3", true);
        b.so("TabSheet2");
        b.legenda("TabSheet2", indice == 6 ? s("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                           : s("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
        b.leitura("AdrockDBRadioGroup12", false);
        b.col("TIPO_CONTA", 1);
        b.col("FINALIDADE_DOC", QStringLiteral("1"));
        if (indice == 6) {
            if (banco.isEmpty())
                b.col("CODIGO_BANCO_FORNECEDOR", 399);
            b.chama("DBEdit13Exit");
        } else if (banco == u"399") {
            b.col("CODIGO_BANCO_FORNECEDOR", kLimpa);
        }
    }
}

} // namespace

// Built on the first call and kept for the life of the program, so references and pointers to the
// tables and their items stay valid.
const std::vector<TabelaFormas>& TabelasFormas()
{
    static const std::vector<TabelaFormas> t = constroiTabelas();
    return t;
}

// Finds the table by the combo's exact name, case included. Returns nullptr for a combo without a
// table, so the result must be checked before use.
const TabelaFormas* TabelaDoCombo(const QString& combo)
{
    for (const TabelaFormas& t : TabelasFormas())
        if (t.combo == combo)
            return &t;
    return nullptr;
}

// Computes the column writes and calls that follow from picking an item. Each case sets the bank's
// defaults first and applies the item afterwards, so that the item's effects win. The Entrada
// built here has no visibility flags, texts or selected items, so decisions that depend on them
// are left to the MostraTabModalidade call recorded at the end.
Modelo FormaLancamentoEscolhida(const TabelaFormas& tabela, int item, EstadoLinha estado, const QVariantMap& linha,
                                const QVariantMap& titulo)
{
    Entrada e;
    e.banco = tabela.banco;
    e.estado = estado;
    e.linha = linha;
    e.titulo = titulo;
    Construtor b(e);
    // An index out of range, such as -1 for no selection, gives a null item. The bank's defaults
    // and clears still apply then, which is why the cases below test i before each use.
    const ItemForma* i = item >= 0 && item < int(tabela.itens.size()) ? &tabela.itens[size_t(item)] : nullptr;
    if (i)
        b.col("DESCRICAO_MODALIDADE", i->legenda);
    const QVariant fgts = linha.value(QStringLiteral("PAGAMENTO_FGTS"));
    // Starting values for a new row. They must precede aplicaItem(), which may replace
    // FINALIDADE_DOC or clear TIPO_CONTRIBUINTE; on an existing row nothing is written.
    auto passo1 = [&](const char* finalidade) {
        if (!b.insercao())
            return;
        b.col("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        b.col("TIPO_CONTRIBUINTE", 2);
        b.col("FINALIDADE_DOC", s(finalidade));
    };
    // Has to run after aplicaItem(), since it reads the modality from the working row. With no
    // item chosen it tests the modality the row already had. Any code other than 16 loses its INSS
    // parameter.
    auto inssSeNao16 = [&] {
        if (b.linha("MODALIDADE_PAGAMENTO").toString() != u"16")
            limpaInss(b);
    };
    switch (tabela.banco) {
    case 399:
        if (i && !i->codigo.isEmpty())
            b.col("MODALIDADE_PAGAMENTO", i->codigo);
        hsbc(b, item);
        // Leaves before the common call at the end, because hsbc() has already arranged the sheets
        // and MostraTabModalidade has no case for 399.
        return std::move(b.m);
    case 341:
    case 237:
        passo1(tabela.banco == 341 ? "20" : "01");
        if (i) {
            aplicaItem(b, *i, fgts);
            aplicaPix(b, *i, tabela.banco == 341 ? "tbPIX" : "TabPix");
            // For an Itaú PIX item the purpose is set to 20 in every row state, whereas passo1
            // sets it only on a new row. The radio item chosen here is the same one that itau()
            // selects for 45 and 47.
            if (tabela.banco == 341 && i->marcas & (PixChave | PixQr)) {
                b.item("cxDBRG_itau_pix", 2);
                b.col("FINALIDADE_DOC", QStringLiteral("20"));
            }
        }
        inssSeNao16();
        // Closes the credit sheet's tab for PIX and opens it for everything else, including no
        // selection. itau() then decides the final sheet through the call recorded below.
        if (tabela.banco == 341)
            b.aba("TabCreditoCCItau", !(i && i->marcas & (PixChave | PixQr)));
        break;
    case 356:
        limpaInss(b);
        passo1("20");
        if (i)
            aplicaItem(b, *i, fgts);
        // Items 5 to 14 are codes 16 to 27 of the Real table, from DARF to DPVAT and including 20.
        // For these, and with no selection, the favoured name and person type are written as empty
        // strings, on new and existing rows alike.
        if (!i || (item >= 5 && item <= 14)) {
            b.col("RAZAO_SOCIAL_FAVORECIDO", kVazio);
            b.col("TIPO_PESSOA_FAVORECIDO", kVazio);
        }
        break;
    case 33: {
        limpaInss(b);
        // Asks for the supplier's bank while the row is being inserted or changed, if the row's
        // own bank is 33. Item 0 is left out because it is the transfer within Santander, whose
        // bank is settled further down.
        if (b.emEdicao() && item != 0 && b.linha("CODIGO_BANCO_MODALIDADE").toInt() == 33)
            b.chama("BancoDoFornecedor");
        if (b.insercao())
            b.col("FINALIDADE_DOC", QStringLiteral("20"));
        if (i) {
            aplicaItem(b, *i, fgts);
            // A null or different supplier bank leads to the notice and is then replaced by 33.
            // Only the bank is written: the agency and account keep their values, so they may
            // still belong to the other bank.
            if (i->marcas & SoSantander && b.linha("CODIGO_BANCO_FORNECEDOR").toInt() != 33) {
                b.mensagem(AvisoInformacao, s(".:: Somente Transferência Bancária ::."),
                           s("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                             "efetuar o pagamento!!"));
                b.col("CODIGO_BANCO_FORNECEDOR", 33);
            }
        }
        inssSeNao16();
        // With no item chosen the form also counts as one that cannot be sent. This is a warning
        // only: the column writes recorded above stand, and the title's observation is not
        // changed.
        if (!(i && i->marcas & Enviavel) && !vazio(titulo.value(QStringLiteral("OBSERVACAO_PAGFOR"))))
            b.mensagem(AvisoAtencao, QString(),
                       s("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                         "permite o envio.\r\nPor Favor verificar."));
        break;
    }
    case 409:
        limpaInss(b);
        // Defaults for a new row, placed before the item so that its own effects can replace them.
        if (b.insercao()) {
            b.col("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
            b.col("CODIGO_COMPENSACAO", QStringLiteral("5"));
        }
        if (i)
            aplicaItem(b, *i, fgts);
        break;
    case 745:
        limpaInss(b);
        // Purpose and compensation are cleared on every choice, whatever the row state, and no
        // item in the Citibank table writes them again.
        b.col("FINALIDADE_DOC", kLimpa);
        b.col("CODIGO_COMPENSACAO", kLimpa);
        if (b.insercao())
            b.col("TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
        if (i)
            aplicaItem(b, *i, fgts);
        break;
    default:
        break;
    }
    // Recorded last so that the display is worked out from the row after all the column writes
    // above, with the new modality and bank already in place.
    b.chama("MostraTabModalidade");
    return std::move(b.m);
}

} // namespace paineis
