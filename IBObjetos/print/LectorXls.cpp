/*
 * Reads a binary ".xls" workbook with libfreexl into the HojaXlsx sheets that LectorXlsx uses, and
 * chooses between the two readers by a file's first bytes. A small handle owner closes the
 * workbook on every return, and each libfreexl error code becomes a message. Lee walks every sheet
 * and every cell within its dimensions, selecting each sheet as active before reading its cells.
 * It hands the result to the caller only when all of the cells were read.
 */
#include "IBObjetos/print/LectorXls.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

#include "IBObjetos/print/RegistroPrint.h"

namespace {

// The workbook's handle, closed on every way out.
class Libro {
public:
    // Also runs when freexl_open failed, so only a handle that was set gets closed.
    ~Libro() {
        if (handle_) freexl_close(handle_);
    }
    int abre(const QString& fichero) { return freexl_open(QFile::encodeName(fichero).constData(), &handle_); }
    const void* handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

QString motivoFreexl(int codigo, const QString& fichero) {
    switch (codigo) {
        case FREEXL_FILE_NOT_FOUND: return QStringLiteral("No se puede leer el libro %1").arg(fichero);
        case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("No hay memoria para leer el libro %1").arg(fichero);
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("%1 no es un libro de hoja de cálculo").arg(fichero);
        // Codes without a message of their own keep their number in the text.
        default: return QStringLiteral("El libro %1 está dañado (%2)").arg(fichero, QString::number(codigo));
    }
}

bool empiezaPor(const QByteArray& cabecera, const char* firma, int largo) {
    // A file shorter than the signature, such as an empty one, never matches.
    return cabecera.size() >= largo && cabecera.left(largo) == QByteArray(firma, largo);
}

}  // namespace

bool LectorXls::Lee(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error) {
    auto falla = [&](const QString& motivo) {
        qCWarning(lcPrint) << "Libro ilegible" << fichero << motivo;
        if (error) *error = motivo;
        return false;
    };
    // Checked first so that a missing file is not reported through a libfreexl code.
    if (!QFileInfo(fichero).isFile()) return falla(QStringLiteral("No existe el libro %1").arg(fichero));
    Libro libro;
    if (const int r = libro.abre(fichero); r != FREEXL_OK) return falla(motivoFreexl(r, fichero));
    const void* h = libro.handle();

    unsigned int protegido = 0;
    // If the password flag cannot be read, the workbook is read as usual.
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &protegido) == FREEXL_OK && protegido == FREEXL_BIFF_OBFUSCATED)
        return falla(QStringLiteral("El libro %1 está protegido con contraseña").arg(fichero));
    unsigned int numeroHojas = 0;
    if (const int r = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &numeroHojas); r != FREEXL_OK)
        return falla(motivoFreexl(r, fichero));
    if (numeroHojas == 0) return falla(QStringLiteral("El libro %1 no tiene hojas").arg(fichero));

    // Sheets are gathered apart so the caller's vector stays as it was on any failure.
    std::vector<HojaXlsx> leidas;
    for (unsigned short n = 0; n < numeroHojas; ++n) {
        HojaXlsx hoja;
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(h, n, &nombre) == FREEXL_OK && nombre) hoja.nombre = QString::fromUtf8(nombre);
        // Dimensions and cell values refer to the active sheet, so it must be selected before they
        // are asked for.
        if (const int r = freexl_select_active_worksheet(h, n); r != FREEXL_OK) return falla(motivoFreexl(r, fichero));
        unsigned int filas = 0;
        unsigned short columnas = 0;
        if (const int r = freexl_worksheet_dimensions(h, &filas, &columnas); r != FREEXL_OK)
            return falla(motivoFreexl(r, fichero));
        for (unsigned int f = 0; f < filas; ++f) {
            for (unsigned short c = 0; c < columnas; ++c) {
                FreeXL_CellValue v;
                if (const int r = freexl_get_cell_value(h, f, c, &v); r != FREEXL_OK)
                    return falla(motivoFreexl(r, fichero));
                CeldaXlsx celda;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        celda.numero = true;
                        celda.valor = v.value.int_value;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        celda.numero = true;
                        celda.valor = v.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        // A null text pointer gives an empty cell text rather than a failure.
                        celda.texto = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                        break;
                    default: continue;  // an empty cell
                }
                // The number's text is kept the same way LectorXlsx keeps it: a whole 42 gives
                // "42".
                if (celda.numero) celda.texto = LectorXlsx::TextoNumero(celda.valor);
                // libfreexl counts rows and columns from 0 and HojaXlsx from 1, so cell (0, 0) is
                // stored at row 1, column 1.
                hoja.celdas[int(f) + 1][int(c) + 1] = std::move(celda);
            }
        }
        leidas.push_back(std::move(hoja));
    }
    hojas = std::move(leidas);
    return true;
}

bool LectorXls::LeeLibro(const QString& fichero, std::vector<HojaXlsx>& hojas, QString* error) {
    QFile f(fichero);
    // A file that cannot be opened gets the same message as a missing one and is not logged here.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No existe el libro %1").arg(fichero);
        return false;
    }
    const QByteArray cabecera = f.read(8);
    f.close();
    // The content, not the extension, picks the reader: a zip package goes to LectorXlsx and a
    // compound file goes to Lee.
    if (empiezaPor(cabecera, "PK\x03\x04", 4)) return LectorXlsx::Lee(fichero, hojas, error);
    if (empiezaPor(cabecera, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Lee(fichero, hojas, error);
    const QString motivo = QStringLiteral("%1 no es un libro de hoja de cálculo").arg(fichero);
    qCWarning(lcPrint) << "Libro ilegible" << fichero << motivo;
    if (error) *error = motivo;
    return false;
}
