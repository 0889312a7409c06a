#include "IBObjetos/print/LectorXlsx.h"

#include "IBObjetos/print/RegistroPrint.h"

#include <zlib.h>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

namespace {

struct Falla {
    QString motivo;
};

// The parts of the workbook's zip package. Read with zlib on purpose: a zip library that exports
// minizip's function names with its own arguments, loaded in the same program, would take the
// place of the ones the workbook writer calls.
class Paquete {
public:
    bool abre(const QString& fichero, QString& motivo) {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly)) {
            motivo = QStringLiteral("No se puede abrir %1: %2").arg(fichero, f.errorString());
            return false;
        }
        datos_ = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            motivo = QStringLiteral("No se puede leer %1: %2").arg(fichero, f.errorString());
            return false;
        }
        if (!leeDirectorio()) {
            motivo = QStringLiteral("%1 no es un libro de hoja de cálculo").arg(fichero);
            return false;
        }
        return true;
    }

    QByteArray parte(const QString& nombre, bool obligatoria) const {
        const auto e = entradas_.find(nombre.toLower());
        if (e == entradas_.end()) {
            if (obligatoria) throw Falla{QStringLiteral("Falta la parte %1 del libro").arg(nombre)};
            return {};
        }
        QByteArray contenido;
        if (!extrae(e->second, contenido)) throw Falla{QStringLiteral("La parte %1 del libro está dañada").arg(nombre)};
        return contenido;
    }

private:
    struct Entrada {
        quint16 metodo = 0;
        quint16 marcas = 0;
        quint32 crc = 0;
        quint32 comprimido = 0;
        quint32 tamano = 0;
        quint32 local = 0;
    };

    quint16 u16(qsizetype p) const { return quint16(uchar(datos_[p])) | quint16(uchar(datos_[p + 1])) << 8; }
    quint32 u32(qsizetype p) const { return quint32(u16(p)) | quint32(u16(p + 2)) << 16; }
    bool cabe(qsizetype p, qsizetype n) const { return p >= 0 && n >= 0 && p + n <= datos_.size(); }

    bool leeDirectorio() {
        // The end record is in the last 64 KB (it may carry a comment); searched from the end.
        qsizetype fin = -1;
        for (qsizetype p = datos_.size() - 22; p >= 0 && p >= datos_.size() - 22 - 0xFFFF; --p)
            if (u32(p) == 0x06054b50) {
                fin = p;
                break;
            }
        if (fin < 0) return false;
        const int total = u16(fin + 10);
        qsizetype p = u32(fin + 16);
        for (int i = 0; i < total; ++i) {
            if (!cabe(p, 46) || u32(p) != 0x02014b50) return false;
            Entrada e;
            e.marcas = u16(p + 8);
            e.metodo = u16(p + 10);
            e.crc = u32(p + 16);
            e.comprimido = u32(p + 20);
            e.tamano = u32(p + 24);
            const int largoNombre = u16(p + 28);
            const qsizetype siguiente = p + 46 + largoNombre + u16(p + 30) + u16(p + 32);
            e.local = u32(p + 42);
            if (!cabe(p + 46, largoNombre)) return false;
            const QByteArray nombre = datos_.mid(p + 46, largoNombre);
            // Names are UTF-8 when flagged, else the old DOS code page: the parts' names are ASCII.
            entradas_[QString::fromUtf8(nombre).toLower()] = e;
            p = siguiente;
        }
        return !entradas_.empty();
    }

    bool extrae(const Entrada& e, QByteArray& contenido) const {
        if (e.marcas & 1) return false;  // encrypted
        if (!cabe(e.local, 30) || u32(e.local) != 0x04034b50) return false;
        const qsizetype inicio = qsizetype(e.local) + 30 + u16(e.local + 26) + u16(e.local + 28);
        if (!cabe(inicio, e.comprimido)) return false;
        const char* origen = datos_.constData() + inicio;
        if (e.metodo == 0) {
            if (e.comprimido != e.tamano) return false;
            contenido = QByteArray(origen, e.tamano);
        } else if (e.metodo == 8) {
            contenido.resize(e.tamano);
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(origen));
            z.avail_in = e.comprimido;
            z.next_out = reinterpret_cast<Bytef*>(contenido.data());
            z.avail_out = e.tamano;
            const int r = inflate(&z, Z_FINISH);
            const uLong salida = z.total_out;
            inflateEnd(&z);
            if (r != Z_STREAM_END || salida != e.tamano) return false;
        } else {
            return false;
        }
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(contenido.constData()), uInt(contenido.size()));
        return crc == e.crc;
    }

    QByteArray datos_;
    std::map<QString, Entrada> entradas_;
};

void compruebaXml(const QXmlStreamReader& xml, const QString& parte) {
    if (xml.hasError())
        throw Falla{QStringLiteral("La parte %1 del libro no es XML válido: %2").arg(parte, xml.errorString())};
}

// The text of an <si> or <is>: plain <t>, or the <t> of every rich-text run; phonetic runs skipped.
QString leeTextoRico(QXmlStreamReader& xml) {
    const QString cierre = xml.name().toString();
    QString texto;
    int fonetica = 0;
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
        destinos[xml.attributes().value(QLatin1String("Id")).toString()] = destino;
    }
    compruebaXml(xml, QStringLiteral("workbook.xml.rels"));
    return destinos;
}

void leeHoja(const QByteArray& datos, const QStringList& compartidas, HojaXlsx& hoja) {
    QXmlStreamReader xml(datos);
    int fila = 0;
    int columna = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const QStringView nombre = xml.name();
        if (nombre == u"col") {
            bool ok1 = false, ok2 = false, ok3 = false;
            const int desde = xml.attributes().value(QLatin1String("min")).toInt(&ok1);
            const int hasta = xml.attributes().value(QLatin1String("max")).toInt(&ok2);
            const double ancho = xml.attributes().value(QLatin1String("width")).toDouble(&ok3);
            // A column range may run to the last column of the sheet: only keep ranges of real use.
            if (ok1 && ok2 && ok3 && desde >= 1 && hasta >= desde && hasta - desde < 1024)
                for (int c = desde; c <= hasta; ++c) hoja.anchos[c] = ancho;
        } else if (nombre == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            fila = ok ? r : fila + 1;
            columna = 0;
        } else if (nombre == u"c") {
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            int f = 0, c = 0;
            if (!ref.isEmpty() && LectorXlsx::Referencia(ref, f, c)) {
                fila = f;
                columna = c;
            } else {
                ++columna;
            }
            const QString tipo = xml.attributes().value(QLatin1String("t")).toString();
            QString valor;
            bool tieneValor = false;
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
            if (!tieneValor || fila < 1 || columna < 1) continue;
            CeldaXlsx celda;
            if (tipo == u"s") {
                bool ok = false;
                const int i = valor.toInt(&ok);
                if (!ok || i < 0 || i >= compartidas.size())
                    throw Falla{QStringLiteral("La celda %1 de la hoja %2 apunta a un texto que no existe")
                                    .arg(ref, hoja.nombre)};
                celda.texto = compartidas.at(i);
            } else if (tipo == u"str" || tipo == u"inlineStr" || tipo == u"e") {
                celda.texto = valor;
            } else if (tipo == u"b") {
                celda.texto = valor == u"1" ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
            } else {
                bool ok = false;
                const double v = valor.toDouble(&ok);
                if (!ok)
                    throw Falla{
                        QStringLiteral("La celda %1 de la hoja %2 no tiene un número válido").arg(ref, hoja.nombre)};
                celda.numero = true;
                celda.valor = v;
                celda.texto = LectorXlsx::TextoNumero(v);
            }
            hoja.celdas[fila][columna] = std::move(celda);
        }
    }
    compruebaXml(xml, hoja.nombre);
}

}  // namespace

bool LectorXlsx::Referencia(const QString& ref, int& fila, int& columna) {
    int i = 0;
    int c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (c > 16384) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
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
        const QStringList compartidas = leeCadenasCompartidas(zip.parte(QStringLiteral("xl/sharedStrings.xml"), false));
        const auto relaciones = leeRelaciones(zip.parte(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        std::vector<HojaXlsx> leidas;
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
        hojas = std::move(leidas);
    } catch (const Falla& f) {
        qCWarning(lcPrint) << "Libro ilegible" << fichero << f.motivo;
        return falla(f.motivo);
    }
    return true;
}
