/*
 * Turns an exception into something the user can read. Translate takes the message and picks one
 * of two routes: a message with the accounting marker leads to the list of inconsistencies, which
 * is cleared afterwards, and other messages go to the database for a readable text shown in Memo1.
 * Both routes use the console dialogs in a command-line run and a modal window otherwise. The raw
 * message stays in sMensagemTecnica, from which the copy command takes it.
 */
#include "framework/TF_Erro.h"

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>

#include <memory>

namespace {
constexpr auto kSqlMensagemErro = "select KORVA.pkg_erro.mensagem_erro(:1) mensagem from dual";
constexpr auto kSqlGravaInconsistencia = "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;";
constexpr auto kSqlZeraInconsistencia = "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;";
// Only the current company's rows: an unqualified delete would take other users' rows where the table
// is shared (the server keeps it per session already).
constexpr auto kSqlApagaInconsistencias = "DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"
                                          " WHERE NVL(CODIGO_EMPRESA, -1) = NVL(:CODIGO_EMPRESA, -1)";

const QString kMarcaContabilizacao = QStringLiteral("CTB_ONLINE");
constexpr int kWidth = 479;
constexpr int kHeight = 208;

/// A command-line run has nobody to close a window: the texts go through the console dialogs.
bool semJanelas()
{
    return dynamic_cast<ConsoleDialogs*>(&dialogService()) != nullptr;
}

// QPointer turns null when the window is destroyed, so F_Erro() yields null afterwards and not a
// dangling pointer. The reference lets setF_Erro assign to the same static.
QPointer<TF_Erro>& errorWindow()
{
    static QPointer<TF_Erro> window;
    return window;
}

/// The background picture: white, a thin frame and a title band.
QPixmap backgroundPicture()
{
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QLinearGradient band(0, 0, 0, 28);
    band.setColorAt(0, QColor(0, 51, 102));
    band.setColorAt(1, QColor(0, 84, 147));
    p.fillRect(0, 0, kWidth, 28, band);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("MS Sans Serif"), 9);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(12, 0, kWidth - 24, 28), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Mensagem"));
    p.setPen(QColor(0, 51, 102));
    // A one-pixel outline extends one pixel past the given size, so 478 by 207 reaches the last
    // column and row of the 479 by 208 picture.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.setPen(QColor(200, 200, 200));
    // The line lies between the memo, which ends at 44 + 90 = 134, and the button, which starts at
    // 160.
    p.drawLine(12, 146, kWidth - 13, 146);
    return picture;
}
} // namespace

TF_Erro* F_Erro()
{
    return errorWindow();
}

void setF_Erro(TF_Erro* window)
{
    errorWindow() = window;
}

TF_Erro::TF_Erro(QWidget* parent) : Form(parent)
{
    CreateControls();
}

void TF_Erro::CreateControls()
{
    setCaption(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Created first, so it lies beneath the siblings that follow; created later, the picture would
    // cover them.
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(backgroundPicture());

    Image2 = new QLabel(this);
    Image2->setGeometry(24, 44, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(88, 44, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new SpeedButton(QStringLiteral("&OK"), this);
    SpeedButton1->setGeometry((kWidth - 75) / 2, 160, 75, 26);

    PopupMenu1 = new QMenu(this);
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // Registered on the window as well, so Return and Enter close it without the popup menu being
    // open, even with the focus in the memo.
    addAction(Fechar1);

    // For a scroll area the signal reports the point in viewport coordinates, hence the mapping
    // through viewport().
    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
    connect(SpeedButton1, &SpeedButton::clicked, this, guarded(this, &TF_Erro::SpeedButton1Click));
    connect(Fechar1, &QAction::triggered, this, guarded(this, &TF_Erro::SpeedButton1Click));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            guarded(this, &TF_Erro::Copiarinformaestcnicas1Click));
}

// The marker counts wherever it stands in the message. That message itself is then not shown; the
// recorded inconsistencies take its place.
void TF_Erro::Translate(QObject* /*Sender*/, std::exception_ptr E)
{
    const QString message = exceptionMessage(E);
    if (message.contains(kMarcaContabilizacao))
        ProcessaInconsistenciasContabeis();
    else
        MostraMensagem(message);
}

void TF_Erro::MostraMensagem(const QString& message)
{
    sMensagemTecnica = message;
    {
        // The block destroys the query before the window opens, so it is not held for as long as
        // the user reads the message.
        Query query(&DataBase());
        query.SQL.Add(QString::fromLatin1(kSqlMensagemErro));
        query.ParamByName(QStringLiteral("1")).setAsString(message);
        query.Open();
        Memo1->setPlainText(query.FieldByName(QStringLiteral("mensagem")).AsString());
    }
    if (semJanelas()) {
        MessageDlg(Memo1->toPlainText(), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    Memo1->setFocus();
    ShowModal();
}

// The record step runs first, because the list window reads what it stores. An empty list shows
// nothing. From the try onwards the list is cleared on success and on failure, and by then the
// window is already destroyed; a failure is passed on after the clearing.
void TF_Erro::ProcessaInconsistenciasContabeis()
{
    DataBase().Execute(QString::fromLatin1(kSqlGravaInconsistencia));
    try {
        auto window = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        setF_ProcessarContabilizacaoInconsistencia(window.get());
        window->Q_Inconsistencia->Close();
        window->Q_Inconsistencia->Open();
        if (window->Q_Inconsistencia->RecordCount() > 0) {
            if (semJanelas())
                MessageDlg(window->TextoInconsistencias(), DialogKind::Warning, {DialogButton::Ok});
            else
                window->ShowModal();
        }
    } catch (...) {
        ZeraInconsistencias();
        throw;
    }
    ZeraInconsistencias();
}

void TF_Erro::ZeraInconsistencias()
{
    Database& db = DataBase();
    db.Execute(QString::fromLatin1(kSqlZeraInconsistencia));
    ParamList params;
    // A null company is bound as null and NVL turns it into -1 on both sides, so rows without a
    // company match; a plain comparison of two nulls would match nothing.
    params.CreateParam(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    db.Execute(QString::fromLatin1(kSqlApagaInconsistencias), params);
}

void TF_Erro::SpeedButton1Click()
{
    setModalResult(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Each entry ends with a line break, and the memo's text ends with its own: two empty lines
    // therefore separate the shown text from the second heading.
    QString memo;
    // Splitting an empty text still yields one empty line, which would add a third blank line
    // before the second heading; the test prevents that.
    if (!Memo1->toPlainText().isEmpty())
        for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
            memo += line + QLatin1Char('\n');
    const QStringList lista{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    // With "A" shown and "B" raw, the result is the first heading, A, two empty lines, the second
    // heading and B.
    QString text;
    for (const QString& entry : lista)
        text += entry + QLatin1Char('\n');
    SetClipboardText(text);
}
