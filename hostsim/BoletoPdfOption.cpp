/*
 * Takes the option out of the argument list in place, advancing the index only past arguments it
 * keeps, since a removal moves the next one into the same position; a repeated option's last file
 * wins.
 */
#include "hostsim/BoletoPdfOption.h"

#include <stdexcept>

QString takePdfOption(QStringList& args)
{
    QString pdf;
    for (int i = 0; i < args.size();) {
        if (args[i].startsWith(QLatin1String("--pdf="))) {
            pdf = args.takeAt(i).mid(6);
            if (pdf.isEmpty())
                throw std::runtime_error("uso: --pdf ARQUIVO.pdf");
        } else if (args[i] == QLatin1String("--pdf")) {
            if (i + 1 >= args.size())
                throw std::runtime_error("uso: --pdf ARQUIVO.pdf");
            args.removeAt(i);
            pdf = args.takeAt(i);
        } else {
            ++i;
        }
    }
    return pdf;
}
