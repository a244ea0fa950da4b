// The payment modality rows of a payable title as the detail window holds them: the dataset
// Q_Titulo_Modalidade with its update object, the total Q_Total_Modalidade, the balance kept at
// opening, the defaults of a new row and the rules before a row is posted.
#pragma once

#include <QString>

class Query;
class TF_Titulo_Pagar_Detalhe;

namespace ModalidadeTitulo {

extern const char* const kSqlTituloModalidade;
extern const char* const kSqlTotalModalidade;

/// value × 10^decimals rounded to the nearest integer (halves to even), divided by 100.
double Arredonda(int decimais, double valor);

/// Gives the detail window's modality dataset its statement, update object and events, and the
/// modality tab its buttons. The rows open when the tab is shown.
void Liga(TF_Titulo_Pagar_Detalhe& detalhe);
/// Reopens the title's rows (the after-open keeps the balance).
void Abre(TF_Titulo_Pagar_Detalhe& detalhe);

// The dataset's handlers, public for the windows that run them.
void AfterOpen(TF_Titulo_Pagar_Detalhe& detalhe);
void AfterInsert(TF_Titulo_Pagar_Detalhe& detalhe);
void BeforePost(TF_Titulo_Pagar_Detalhe& detalhe);
/// The favoured party's CNPJ or CPF check of the row (message and silent abort when it fails).
void ValidaCnpjCpfFavorecido(Query& modalidade);

} // namespace ModalidadeTitulo
