// The exchange file "Ventas.Ext" of the shared folder: fixed records of 5152 bytes, of which the
// sales screen reads the line part and appends it to the document on screen.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class TDMFactu;

namespace ventas {

// The fields of one record that become a line.
struct TRegistroVentasExt {
    QString Fecha, Albaran, Articulo, Denominacion, Texto, TipoIva, Referencia;
    double Unidades = 0, TotalUnidades = 0, Precio = 0, Iva = 0;
};

class VolcadosVentas {
public:
    static constexpr int TamanoRegistro = 5152;

    // "Ventas.Ext" of the shared folder: the name and the folder are fixed.
    static QString FicheroVentasExt();

    // The records of a file's contents. Throws std::runtime_error naming the record when the
    // contents are not whole records, a text is longer than its column or an amount is not one
    // ("Importe Incorrecto ...").
    static std::vector<TRegistroVentasExt> LeeRegistros(const QByteArray& Datos);
    // The file read; opening is tried once more when it fails, then the input/output error is
    // thrown.
    static std::vector<TRegistroVentasExt> LeeFichero(const QString& Fichero);

    // One line per record after the lines of the current header of FCabVentas, with a new key, the
    // working period and the record's values, worked out as the screen does. All the lines are kept
    // or none: a failure undoes them and throws.
    static void AnadeLineas(TDMFactu& Factu, const std::vector<TRegistroVentasExt>& Registros,
                            const QString& Periodo);
};

}  // namespace ventas
