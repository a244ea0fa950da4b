/*
 * Builds one line from a call's name and arguments, appends it through RawPort and turns the
 * KorvaError of a failed write into 0.
 */
#include "platform/devices/LinhaDeChamada.h"

#include "platform/core/Errors.h"
#include "platform/devices/RawPort.h"

int EscreveLinhaDeChamada(const QString& caminho, const char* chamada, std::initializer_list<const char*> argumentos)
{
    QByteArray texto(chamada);
    for (const char* a : argumentos) {
        // The TAB comes before the null test, so a null argument still keeps its column.
        texto += '\t';
        if (a)
            texto += a;
    }
    texto += "\r\n";
    try {
        RawPort::acrescenta(texto, caminho);
        return 1;
    } catch (const KorvaError&) {
        return 0;
    }
}
