// The CMC-7 reader's part of a cheque dialog (the receipt's and the liquidation's): the controls the
// reader shows, locks or frees, a reading cut into the cheque's row, and the check of a typed line.
#pragma once

#include <QString>

#include <array>
#include <functional>

class DBEdit;
class Query;
class QWidget;
class SpeedButton;

/// A CMC-7 line cut into the cheque's fields (the line cleaned of ! : < > ? and ç).
struct LinhaCmc7
{
    QString banco, agencia, cheque, conta, linha;
};
LinhaCmc7 DivideCmc7(const QString& pacote);

/// The controls of a cheque dialog that follow its reader.
struct ControlesLeitorCheque
{
    /// Shown only with a reader: the button that sets up its port, and its lamp.
    std::array<QWidget*, 2> doLeitor{};
    /// Bank, agency, account and cheque: typed only without a reader, which fills them.
    std::array<DBEdit*, 4> lidos{};
    SpeedButton* pesquisaBanco = nullptr;
    DBEdit* codigoBarra = nullptr;
    SpeedButton* botaoCodigoBarra = nullptr;
};

/// Shows the controls for a dialog with or without a reader. With one, configura sets it up and gives
/// its type: a typing reader ("L") types into the bar-code box, any other is read after "Código Barra";
/// a set-up that fails leaves the box to be typed; the focus goes to the box. Without one the four boxes
/// are typed and the bar-code box is locked.
void MostraLeitorCheque(const ControlesLeitorCheque& c, bool leitor, const std::function<QString()>& configura);

/// "Código Barra": the bar-code box opened for a line, and focused.
void AbreCodigoBarra(const ControlesLeitorCheque& c);

/// After a line was taken: the bar-code box locked again where the button opens it.
void FechaCodigoBarra(const ControlesLeitorCheque& c);

/// A reading put in the cheque's row (put in edit first; none, nothing): the bank, then nomeBanco
/// fills its name, the agency, cheque, account and the cleaned line; the focus goes on to proximo when
/// it is enabled. Any failure but a silent abort shows "Erro na leitura do cheque!".
void LeituraCmc7(Query* cheque, const QString& pacote, const std::function<void()>& nomeBanco, QWidget* proximo);

/// A line that is neither empty nor 30 characters long: the error, the focus back in caixa, and the
/// operation aborted.
void ConfereCodigoBarra(const QString& linha, DBEdit* caixa);
