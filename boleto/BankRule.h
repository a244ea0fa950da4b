// One bank rule class, "TkqBanco" + code: the bank's name text and the routines it publishes.
// Rules hold no state, so one constant record serves every call; a null routine is a method
// the class does not publish.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class FieldBuffer;
class TkqCobranca;
class TkqTitulo;

/// The five printed texts a rule may rewrite; the caller fills its defaults first.
struct TextosBoleto
{
    QString AAgenciaCodigoCedente{};
    QString ANossoNumero{};
    QString ACarteira{};
    QString AEspecieDocumento{};
    QString AUsoBanco{};
};

struct BankRule
{
    /// Appends a result (check digit, free field) to the buffer.
    using Composer = void (*)(const TkqTitulo& ATitulo, FieldBuffer& out);
    using Formatter = void (*)(const TkqTitulo& ATitulo, TextosBoleto& textos);
    using Remessa = bool (*)(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa);
    using Retorno = bool (*)(const BankRule& banco, TkqCobranca* ACobranca, const QStringList& Retorno);
    using Largura = int (*)(const TkqTitulo& ATitulo);

    QStringView codigo{};                        // the class is "TkqBanco" + codigo
    std::optional<QStringView> GetNomeBanco{};   // the text the class returns as its name
    Composer CalcularDigitoNossoNumero = nullptr;
    Composer GetCampoLivreCodigoBarra = nullptr; // 25 characters, bar code positions 20-44
    Formatter FormatarBoleto = nullptr;
    Remessa GerarRemessa = nullptr;
    Retorno LerRetorno = nullptr;
    /// How many digits of our-number the bank's fields take (the bar code's free field). The
    /// rules keep a field's last digits, so a longer number is refused before they run; a class
    /// without it is not checked.
    Largura LarguraNossoNumero = nullptr;

    QString nomeClasse() const
    {
        QString nome = QStringLiteral("TkqBanco");
        nome += codigo;
        return nome;
    }
};

/// The collection files of a bank that has none: both raise "... não está disponível para o
/// banco %s - %s" with the code and the name.
bool RemessaIndisponivel(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa);
bool RetornoIndisponivel(const BankRule& banco, TkqCobranca* ACobranca, const QStringList& Retorno);
/// The collection files of a bank whose routines are empty: nothing written or read, and
/// false, so that the collection component saves no file.
bool RemessaVazia(const BankRule& banco, TkqCobranca* ACobranca, QStringList& Remessa);
bool RetornoVazio(const BankRule& banco, TkqCobranca* ACobranca, const QStringList& Retorno);
