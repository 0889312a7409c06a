/*
 * Reads an ".xlsx" package by parsing its XML parts with QXmlStreamReader. Lee opens the zip
 * through Paquete, then reads the shared strings (optional), the workbook's relations and its
 * sheet list, and then each sheet's part in the workbook's order. The inner readers report a
 * problem by throwing Falla, which only Lee catches, so one bad part aborts the whole read and the
 * caller's sheets are not touched. Referencia and TextoNumero are shared with the ".xls" reader
 * and the workbook writer, so cells read either way look the same.
 */
#include "IBObjetos/print/LectorXlsx.h"

#include "IBObjetos/core/ArchivoZip.h"
#include "IBObjetos/print/RegistroPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// The reason for failing a read, thrown by the part readers and caught only in LectorXlsx::Lee.
struct Falla {
    QString motivo;
};

// The parts of the workbook's zip package, through the system's own zip reader: a zip library
// that exports minizip's function names with its own arguments, loaded in the same program, would
// take the place of the ones the workbook writer calls.
class Paquete {
public:
    // The zip reader's constructor throws on a file it cannot open; a zip with no entries is
    // refused as not being a workbook.
    bool abre(const QString& fichero, QString& motivo) {
        try {
            zip_ = std::make_unique<core::ArchivoZip>(fichero);
        } catch (const core::ErrorZip& e) {
            motivo = e.texto();
            return false;
        }
        if (zip_->entradas().empty()) {
            motivo = QStringLiteral("%1 no es un libro de hoja de cálculo").arg(fichero);
            return false;
        }
        return true;
    }

    // A missing optional part gives empty data. A missing required part, or one that cannot be
    // unpacked, throws Falla, with the zip's own message logged.
    QByteArray parte(const QString& nombre, bool obligatoria) const {
        const core::EntradaZip* e = zip_->busca(nombre);
        if (!e) {
            if (obligatoria) throw Falla{QStringLiteral("Falta la parte %1 del libro").arg(nombre)};
            return {};
        }
        try {
            return zip_->lee(*e);
        } catch (const core::ErrorZip& error) {
            qCWarning(lcPrint) << error.texto();
            throw Falla{QStringLiteral("La parte %1 del libro está dañada").arg(nombre)};
        }
    }

private:
    std::unique_ptr<core::ArchivoZip> zip_;
};

void compruebaXml(const QXmlStreamReader& xml, const QString& parte) {
    // Called after the read loops: an XML error also ends them, since atEnd then turns true, so
    // the check has to come last.
    if (xml.hasError())
        throw Falla{QStringLiteral("La parte %1 del libro no es XML válido: %2").arg(parte, xml.errorString())};
}

// The text of an <si> or <is>: plain <t>, or the <t> of every rich-text run; phonetic runs skipped.
QString leeTextoRico(QXmlStreamReader& xml) {
    // The reader must stand on the opening <si> or <is>, and its name tells which end element
    // stops the loop.
    const QString cierre = xml.name().toString();
    QString texto;
    // Depth of nested phonetic runs, so that a <t> inside one is not taken. For
    // <si><r><t>Ho</t></r><r><t>la</t></r><rPh><t>x</t></rPh></si> the text is "Hola".
    int fonetica = 0;
    // readElementText leaves the reader on </t>, so only the ends of runs, of phonetic runs and of
    // the closing element reach the end branch.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++fonetica;
            else if (xml.name() == u"t" && fonetica == 0)
                texto += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --fonetica;
            else if (xml.name() == cierre)
                break;
        }
    }
    return texto;
}

QStringList leeCadenasCompartidas(const QByteArray& datos) {
    QStringList cadenas;
    if (datos.isEmpty()) return cadenas;
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        xml.readNext();
        // The strings keep their order, because a cell of type "s" gives its text by index into
        // this list.
        if (xml.isStartElement() && xml.name() == u"si") cadenas << leeTextoRico(xml);
    }
    compruebaXml(xml, QStringLiteral("sharedStrings"));
    return cadenas;
}

// The sheets named in the workbook part, in their order, with the relation to their part.
std::vector<std::pair<QString, QString>> leeLibro(const QByteArray& datos) {
    std::vector<std::pair<QString, QString>> hojas;
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"sheet") continue;
        // The sheet's relation id is found by its namespace, whatever prefix it carries. A sheet
        // without one keeps an empty relation, and Lee then finds no part for it.
        QString relacion;
        for (const QXmlStreamAttribute& a : xml.attributes())
            if (a.name() == u"id" && a.namespaceUri().toString().contains(u"relationships"))
                relacion = a.value().toString();
        hojas.emplace_back(xml.attributes().value(QLatin1String("name")).toString(), relacion);
    }
    compruebaXml(xml, QStringLiteral("workbook"));
    return hojas;
}

std::map<QString, QString> leeRelaciones(const QByteArray& datos) {
    std::map<QString, QString> destinos;
    QXmlStreamReader xml(datos);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"Relationship") continue;
        QString destino = xml.attributes().value(QLatin1String("Target")).toString();
        // Targets are relative to "xl/" unless they start at the root of the package.
        destino = destino.startsWith(u'/') ? destino.mid(1) : QStringLiteral("xl/") + destino;
        // Target "worksheets/sheet1.xml" and Target "/xl/worksheets/sheet1.xml" both give
        // "xl/worksheets/sheet1.xml". A repeated Id keeps its last target.
        destinos[xml.attributes().value(QLatin1String("Id")).toString()] = destino;
    }
    compruebaXml(xml, QStringLiteral("workbook.xml.rels"));
    return destinos;
}

void leeHoja(const QByteArray& datos, const QStringList& compartidas, HojaXlsx& hoja) {
    QXmlStreamReader xml(datos);
    // fila and columna carry the position for rows and cells written without an r attribute.
    int fila = 0;
    int columna = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView nombre = xml.name();
        if (nombre == u"col") {
            bool ok1 = false, ok2 = false, ok3 = false;
            // With min 2, max 4 and width 12.5, columns 2, 3 and 4 get a width of 12.5; with min 1
            // and max 16384 the range is skipped.
            const int desde = xml.attributes().value(QLatin1String("min")).toInt(&ok1);
            const int hasta = xml.attributes().value(QLatin1String("max")).toInt(&ok2);
            const double ancho = xml.attributes().value(QLatin1String("width")).toDouble(&ok3);
            // A column range may run to the last column of the sheet: only keep ranges of real use.
            if (ok1 && ok2 && ok3 && desde >= 1 && hasta >= desde && hasta - desde < 1024)
                for (int c = desde; c <= hasta; ++c) hoja.anchos[c] = ancho;
        } else if (nombre == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without a number follows the one before. columna returns to 0 so the row's
            // first unnumbered cell is column 1.
            fila = ok ? r : fila + 1;
            columna = 0;
        } else if (nombre == u"c") {
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            int f = 0, c = 0;
            // A valid reference sets both row and column; otherwise the cell follows the previous
            // one in the row.
            if (!ref.isEmpty() && LectorXlsx::Referencia(ref, f, c)) {
                fila = f;
                columna = c;
            } else {
                ++columna;
            }
            const QString tipo = xml.attributes().value(QLatin1String("t")).toString();
            QString valor;
            bool tieneValor = false;
            // Reads up to the cell's own end, taking a <v> value or the text of an inline <is>. A
            // formula's <f> is passed over, so its last value is what stays.
            while (xml.readNext() != QXmlStreamReader::Invalid) {
                if (xml.isStartElement()) {
                    if (xml.name() == u"v") {
                        valor = xml.readElementText();
                        tieneValor = true;
                    } else if (xml.name() == u"is") {
                        valor = leeTextoRico(xml);
                        tieneValor = true;
                    }
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            // Cells that hold only a style and no value, or that have no place on the sheet, are
            // left out.
            if (!tieneValor || fila < 1 || columna < 1) continue;
            CeldaXlsx celda;
            if (tipo == u"s") {
                bool ok = false;
                const int i = valor.toInt(&ok);
                // An index outside the shared strings fails the whole read instead of giving an
                // empty text.
                if (!ok || i < 0 || i >= compartidas.size())
                    throw Falla{QStringLiteral("La celda %1 de la hoja %2 apunta a un texto que no existe")
                                    .arg(ref, hoja.nombre)};
                celda.texto = compartidas.at(i);
            } else if (tipo == u"str" || tipo == u"inlineStr" || tipo == u"e") {
                celda.texto = valor;
            } else if (tipo == u"b") {
                // Any value other than "1" reads as false.
                celda.texto = valor == u"1" ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
            } else {
                // Any other type, or no type at all, is read as a number; a value that does not
                // parse as one fails the read.
                bool ok = false;
                const double v = valor.toDouble(&ok);
                if (!ok)
                    throw Falla{
                        QStringLiteral("La celda %1 de la hoja %2 no tiene un número válido").arg(ref, hoja.nombre)};
                celda.numero = true;
                celda.valor = v;
                celda.texto = LectorXlsx::TextoNumero(v);
            }
            // A later cell at the same position replaces an earlier one.
            hoja.celdas[fila][columna] = std::move(celda);
        }
    }
    compruebaXml(xml, hoja.nombre);
}

}  // namespace

bool LectorXlsx::Referencia(const QString& ref, int& fila, int& columna) {
    int i = 0;
    int c = 0;
    // Only ASCII letters count, in either case, each adding a base-26 digit without a zero: "AA"
    // gives 1 × 26 + 1 = 27.
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        // Checked while the value grows, so a long run of letters cannot overflow: "XFD" gives
        // 16384, while "XFE" gives 16385 and fails.
        if (c > 16384) return false;
        ++i;
    }
    // Letters only ("AB") or no letters ("12") are not references.
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    // The rest must be a whole positive number: "B12" gives row 12, while "B1x" and "A0" fail.
    const int r = QStringView(ref).mid(i).toInt(&ok);
    if (!ok || r < 1) return false;
    fila = r;
    columna = c;
    return true;
}

QString LectorXlsx::TextoNumero(double valor) {
    // Whole numbers as integers (no exponent) while they are exact; the rest with the 15
    // significant digits a spreadsheet keeps.
    if (std::isfinite(valor) && std::floor(valor) == valor && std::fabs(valor) < 1e15)
        return QString::number(static_cast<qint64>(valor));
    // The first branch turns 1234.0 into "1234". Here 1234.5 gives "1234.5", 1e15 and larger give
    // the exponent form "1e+15", and 0.1 + 0.2 gives "0.3".
    return QString::number(valor, 'g', 15);
}

bool LectorXlsx::Lee(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error) {
    auto falla = [&](const QString& motivo) {
        if (error) *error = motivo;
        return false;
    };
    if (!QFileInfo(fichero).isFile()) return falla(QStringLiteral("No existe el libro %1").arg(fichero));
    Paquete zip;
    QString motivo;
    if (!zip.abre(fichero, motivo)) return falla(motivo);
    try {
        // Shared strings are optional: a workbook without this part is read with an empty list.
        const QStringList compartidas = leeCadenasCompartidas(zip.parte(QStringLiteral("xl/sharedStrings.xml"), false));
        const auto relaciones = leeRelaciones(zip.parte(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        std::vector<HojaXlsx> leidas;
        // Sheets come in the order of the workbook part, and each must map through its relation to
        // a part the package holds.
        for (const auto& [nombre, relacion] : leeLibro(zip.parte(QStringLiteral("xl/workbook.xml"), true))) {
            const auto destino = relaciones.find(relacion);
            if (destino == relaciones.end())
                throw Falla{QStringLiteral("La hoja %1 no tiene parte en el libro").arg(nombre)};
            HojaXlsx hoja;
            hoja.nombre = nombre;
            leeHoja(zip.parte(destino->second, true), compartidas, hoja);
            leidas.push_back(std::move(hoja));
        }
        if (leidas.empty()) throw Falla{QStringLiteral("El libro %1 no tiene hojas").arg(fichero)};
        // Assigned only once every sheet has been read.
        hojas = std::move(leidas);
    } catch (const Falla& f) {
        qCWarning(lcPrint) << "Libro ilegible" << fichero << f.motivo;
        return falla(f.motivo);
    }
    return true;
}
