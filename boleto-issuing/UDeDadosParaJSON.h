// How a row of a data set travels to the boleto web service: mapping items (column, JSON key, kind of value),
// the item lists of registration and printing, and the two writers of a row.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>
#include <vector>

class DataSet;

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

/// One mapping item: the data-set column (found without regard to case; may be empty), the JSON key and
/// how the value is written.
class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : NomeColunaDataSet(std::move(ANomeColunaDataSet)), NomeColunaAPI(std::move(ANomeColunaAPI)),
          TipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }
    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

/// A mapping list: each item under its name (the item's column; the service's field name in the lists
/// that only name fields). Built once and kept for the library's life.
using TListaDeDadosParaJSON = std::vector<std::pair<QString, TDeDadosParaJSON>>;

/// Registration of a title: 58 items, 25 of them taken from the boleto data set.
const TListaDeDadosParaJSON& ListaCamposTitulo();
/// Print request: the account's print type.
const TListaDeDadosParaJSON& ListaCamposImpressao();
/// The service's fields of the beneficiary, the account and the agreement; the client sends none of them.
const TListaDeDadosParaJSON& ListaCamposCedente();
const TListaDeDadosParaJSON& ListaCamposConta();
const TListaDeDadosParaJSON& ListaCamposConvenio();

/// The current row under a list, as the registration writes it (texts with "Á" as "A", money as
/// "#,##0.00" text, dates with a dot before the milliseconds). montantes: by upper-case column, the
/// figures money items write instead of the row's own (a title's amounts in reais).
QJsonObject JSONRegistroDeDados(const DataSet& dados, const TListaDeDadosParaJSON& lista,
                                const QVariantMap& montantes = {});
/// The current row under a list, as the print request writes it (floats as numbers, no money, a colon
/// before the milliseconds), plus "Boletos": the integration ids given.
QJsonObject JSONImpressaoDeDados(const DataSet& dados, const TListaDeDadosParaJSON& lista, const QStringList& ids);

/// JSON text as the service's client writes it: compact, with every character beyond ASCII escaped as
/// "\u" and four hexadecimal digits.
QString TextoJSON(const QJsonObject& objeto);
QString TextoJSON(const QJsonArray& array);
