/*
 * Lets a caller list the library's windows and open one by class name, through a constant table of
 * two function pointers. Both functions first make sure that each module has put its windows into
 * the shared registry. Opening then creates the window, copies its caption, runs it modally or off
 * screen, discards its pending work and hides it.
 */
#include "host/library/EntryPointsJanelas.h"

#include "boleto-issuing/JanelasBoletos.h"
#include "credit-identification/JanelasIdentificacaoCredito.h"
#include "credit-identification/JanelasIdentificacaoPorTitulo.h"
#include "credit-identification/JanelasIdentificacaoTitulos.h"
#include "credit-identification/VisualizadorAdiantamento.h"
#include "framework/RegistroJanelas.h"
#include "liquidation/JanelasLiquidacao.h"
#include "merchandise-returns/JanelasDevolucao.h"
#include "payables/JanelasTituloPagar.h"
#include "payables/banks/JanelasBancos.h"
#include "payments/JanelasPagamento.h"
#include "receivables/JanelasRecebimentoTitulo.h"
#include "receivables/JanelasTituloReceberNovo.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QWidget>

#include <cstring>
#include <stdexcept>

namespace {
// Must run before the registry is read, since a window not yet registered cannot be found by name.
void registraTodas()
{
    // The static's initialiser runs once per process, so repeated calls register nothing twice. If
    // a registration throws, the static stays uninitialised and the next call starts again from
    // the first one.
    static const bool feito = [] {
        RegistraJanelasBancos();
        RegistraJanelasTituloPagar();
        RegistraJanelasBoletos();
        RegistraJanelasTituloReceberNovo();
        RegistraJanelasPagamento();
        RegistraJanelasEstornoPagamento();
        RegistraJanelasDevolucao();
        RegistraJanelasRecebimentoTitulo();
        RegistraJanelasLiquidacao();
        RegistraJanelasIdentificacaoCredito();
        RegistraVisualizadorAdiantamento();
        RegistraJanelasIdentificacaoTitulos();
        RegistraJanelasIdentificacaoPorTitulo();
        return true;
    }();
    (void)feito;
}

const char* nomes()
{
    registraTodas();
    // Static, because the returned pointer must outlive this function; the next call overwrites
    // the text.
    static QByteArray texto;
    texto = JanelasRegistradas().join(QLatin1Char('\n')).toUtf8();
    return texto.constData();
}

// A file name wins over mostrar: with both given, the window is captured off screen and not run
// modally.
bool abre(const char* nome, const char* arquivoPng, bool mostrar, char* legenda, int tamanho)
{
    registraTodas();
    JanelaPreparada p = CriaJanelaRegistrada(QString::fromUtf8(nome));
    if (!p.janela)
        return false;
    // The caption is optional. The size test also keeps tamanho - 1 from going below zero.
    if (legenda && tamanho > 0) {
        const QByteArray caption = p.janela->windowTitle().toUtf8();
        std::strncpy(legenda, caption.constData(), static_cast<size_t>(tamanho) - 1);
        // strncpy adds no terminator when the caption fills the space. With tamanho 8, up to 7
        // UTF-8 bytes are copied and index 7 takes the zero.
        legenda[tamanho - 1] = '\0';
    }
    const QString png = arquivoPng ? QString::fromUtf8(arquivoPng) : QString();
    if (mostrar && png.isEmpty()) {
        if (auto* dialogo = qobject_cast<QDialog*>(p.janela))
            dialogo->exec();
    } else {
        // Off screen: the show handler runs as the window appears, then the picture is taken.
        p.janela->setAttribute(Qt::WA_DontShowOnScreen);
        p.janela->show();
        // Lets events queued by the show, such as layout and painting, run before the picture is
        // taken.
        QApplication::processEvents();
        if (!png.isEmpty() && !p.janela->grab().save(png, "PNG"))
            throw std::runtime_error("não foi possível gravar " + png.toStdString());
    }
    // Runs while the object still exists and before it is hidden; a window without such a step
    // leaves the function empty.
    if (p.descarta)
        p.descarta();
    p.janela->hide();
    return true;
}

// Has static storage, so the address handed out stays valid while the library is loaded.
const KorvaRegistroJanelas kRegistro{.nomes = &nomes, .abre = &abre};
} // namespace

KORVA_EXPORT const KorvaRegistroJanelas* korva_registro_janelas()
{
    return &kRegistro;
}
