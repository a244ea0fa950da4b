// Installments of a payable title: the number and due-date rules (pure) and the generation of the
// series with its cost copies in one transaction.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace ParcelasTitulo {

/// A stored title number split for numbering its installments.
struct Numeracao
{
    QString prefixo;
    QString sufixo; // empty without a second separator
    bool temSufixo = false;
    int primeiro = 1; // the counter of the first installment generated
};

/// Splits at "/" and "-" alike: prefix before the first separator, suffix after the second, the
/// installment part in between; a part that is no whole number restarts at 2 (contract) or 1.
Numeracao divideNumero(const QString& numero, bool contrato);
/// prefix + "-" + counter, plus "/" + suffix when there is one.
QString numeroParcela(const Numeracao& n, int contador);

enum class RegraVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

/// Due date of installment i (from 1): a fixed date, i months after the start (a month end stays a
/// month end, as the database's ADD_MONTHS), or the previous due date plus the interval.
QDate vencimento(RegraVencimento regra, const QDate& inicio, const QDate& anterior, int i, int prazo);

/// The source's cost amounts copied for one installment: each kept, the last one absorbing the
/// difference so that they add up to the amount (to the cent).
QList<double> valoresCusto(const QList<double>& origem, double valorParcela);

/// Amount of installment i of `quantidade`; in contract mode the last one takes the difference
/// between the contract value and quantidade × value.
double valorParcela(double valor, int i, int quantidade, bool contrato, double valorContrato);

struct Pedido
{
    qint64 titulo = 0;           // the source title
    int parcelas = 0;            // "Parcelas"
    RegraVencimento regra = RegraVencimento::ProjecaoDias;
    QDate inicio;                // first due date
    int prazo = 30;              // interval in days
    bool contrato = false;
    double valorContrato = 0;
    bool previsao = false;       // origin "P"
    QVariant empresaLocal;       // for "Previsão"
    QDate emissao;               // for "Previsão"
};

struct Resultado
{
    qint64 ultimo = 0; // key of the last title generated, 0 when none
    QString numero;    // its number
    int geradas = 0;
};

/// Generates the series and the cost copies of every installment in one transaction (joining a
/// caller's open one): a refusal or an error leaves nothing generated. Refusals show their message
/// and abort silently; `antesDeCada` runs before each installment (the distribution check).
Resultado gera(const Pedido& pedido, const std::function<void()>& antesDeCada = {});

} // namespace ParcelasTitulo
