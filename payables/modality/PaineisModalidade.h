// What the payment modality window shows inside a bank tab for the row's launch form, and the launch
// forms of the CNAB 240 tabs' combos: pure functions from the row, the title and the controls' current
// state to an ordered list of steps (control properties, column writes, handlers to run, messages),
// which the window applies in order. Controls are named as on the window (objectName).
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace paineis {

/// One step of a model, applied in order.
struct Passo
{
    enum Tipo {
        Visivel,        ///< control shown (valor true) or hidden
        Aba,            ///< sheet keeps (true) or loses its tab
        Ativa,          ///< sheet becomes the active page of its page control (and of the bank tabs)
        SoAba,          ///< this sheet keeps its tab, every other sheet of its page control loses it
        SemAbas,        ///< every sheet of this page control loses its tab
        Legenda,        ///< caption of a sheet, label or group (valor text)
        Habilitado,     ///< enabled or disabled
        SomenteLeitura, ///< edit read-only (true) or editable
        Item,           ///< radio group takes item (0-based; valor index)
        ItemHabilitado, ///< radio group item (item) enabled or disabled
        TamanhoMaximo,  ///< edit takes at most valor characters
        Coluna,         ///< column of the row takes valor (null QVariant clears it; "" empties it)
        Chamada,        ///< the window runs the handler named controle (argument valor)
        Mensagem,       ///< a message: controle is the caption, valor the text, item the kind (see Aviso)
    };
    Tipo tipo;
    QString controle;
    QVariant valor;
    int item = -1;
};

/// Message kinds of Passo::Mensagem.
enum Aviso { AvisoInformacao = 0, AvisoAtencao = 1 };

/// Ordered steps, with look-ups of the last value given to a control or column.
struct Modelo
{
    std::vector<Passo> passos;

    /// The last value a step of this type gave to the control (or column); nullopt when none did.
    std::optional<QVariant> ultimo(Passo::Tipo tipo, const QString& controle, int item = -1) const;
    std::optional<bool> visivel(const QString& c) const;
    std::optional<bool> aba(const QString& c) const;
    std::optional<QVariant> coluna(const QString& c) const;
    bool chama(const QString& handler) const;
    /// Whether any step touches a control (not a column, call or message) whose name starts with prefix.
    bool tocaControles(const QString& prefixo) const;
};

enum class EstadoLinha { Navegacao, Edicao, Insercao };

/// What the dispatch reads.
struct Entrada
{
    int banco = 0;              ///< CODIGO_BANCO_MODALIDADE (0 when empty)
    QString leiaute;            ///< the paying bank's remittance layout ("CNAB 240" or other)
    QString modalidade;         ///< MODALIDADE_PAGAMENTO as text
    EstadoLinha estado = EstadoLinha::Edicao;
    bool fgts = false;          ///< PAGAMENTO_FGTS = 1
    QVariantMap linha;          ///< the row's columns the dispatch reads (see ColunasLidas)
    QVariantMap titulo;         ///< the title's columns (see ColunasTitulo)
    /// Own visibility flags (tab flags for sheets) of the controls the dispatch reads; a control not
    /// given counts as shown, as a panel is when the window is made.
    QHash<QString, bool> visivel;
    QHash<QString, int> itens;       ///< item index of radio groups (-1 none)
    QHash<QString, QString> textos;  ///< texts of edits and combos
    /// The local company of the title (RAZAO_SOCIAL, TIPO_PESSOA, CGC); nullopt when not found.
    std::function<std::optional<QVariantMap>(const QVariant& codigoEmpresa)> empresaLocal;
};

/// Columns of the row, of the title, and controls whose state the dispatch reads.
const QStringList& ColunasLidas();
const QStringList& ColunasTitulo();
const QStringList& ControlesLidos();

/// A launch form belongs to a list of comma-separated codes ("01, 03, 05") when it is one of them.
bool NaLista(const QString& lista, const QString& codigo);

/// Sheet, tabs, panels, captions, enabled choices and column writes of the row's bank and launch form,
/// then the favoured-party defaults common to every bank.
Modelo MostraTabModalidade(const Entrada& e);

// --- launch forms of the CNAB 240 tabs ---------------------------------------------------------------

/// Flags of a launch-form item.
enum MarcaForma : unsigned {
    Enviavel = 1,          ///< Santander: the title's electronic-payment observation may be sent
    LimpaConta = 2,        ///< clear agency, account and their digits
    LimpaContribuinte = 4, ///< clear TIPO_CONTRIBUINTE and ID_CONTRIBUINTE
    PixChave = 8,          ///< PIX by key: key and key type from the supplier when empty; PIX sheet active
    PixQr = 16,            ///< PIX by QR code; PIX sheet active
    SoSantander = 32,      ///< the favoured party needs an account at Santander (bank 33)
    FinalidadeFgts = 64,   ///< on insert FINALIDADE_DOC "22", or "98" without FGTS
};

struct Efeito
{
    const char* coluna;
    QVariant valor;           ///< null clears, "" empties
    bool soNaInsercao = false;
};

struct ItemForma
{
    QString legenda;          ///< exactly as stored in DESCRICAO_MODALIDADE
    QString codigo;           ///< MODALIDADE_PAGAMENTO; empty for an item without one
    std::vector<Efeito> efeitos;
    unsigned marcas = 0;
};

struct TabelaFormas
{
    QString combo;            ///< the combo's name on the window
    int banco;
    std::vector<ItemForma> itens;
    /// The stored caption chooses the item; Bradesco's captions end in a tab, so its item is chosen
    /// by the stored code instead.
    bool reselecionaPorCodigo = false;
    /// The item index of a stored row: by caption (by code when reselecionaPorCodigo, or when the row has
    /// no caption); -1 when none.
    int indice(const QString& descricao, const QString& codigo) const;
};

/// The combos of Itaú, Bradesco CNAB 240, Real, Santander, Unibanco, Citibank and HSBC.
const std::vector<TabelaFormas>& TabelasFormas();
const TabelaFormas* TabelaDoCombo(const QString& combo);

/// The change handler of a launch-form combo: item (-1 none) chosen on a row in estado, with the row's
/// and title's columns; ends by running MostraTabModalidade except on HSBC.
Modelo FormaLancamentoEscolhida(const TabelaFormas& tabela, int item, EstadoLinha estado, const QVariantMap& linha,
                                const QVariantMap& titulo);

} // namespace paineis
