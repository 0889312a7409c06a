/*
 * Validates the cash-customer dialog. The typed texts go into a copy of the record, and the
 * hand-over file is written aside through a QSaveFile before the database is touched.
 * ContadoVentas::Graba then stores the header rename and the row, and only after that is the file
 * committed. The static helpers are the pieces Valida combines in that order. Each failure is
 * logged and shown through Error; failures before the commit also cancel the pending file.
 */
#include "ClienteServidor/Facturacion/sales/ReglasContado.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "ClienteServidor/Facturacion/negocio/ventas/FicheroContado.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"

namespace {

// Sends the same text to the lcVentas log and to the user's message box.
void Error(const QString& texto) {
    qCWarning(lcVentas, "%s", qUtf8Printable(texto));
    core::mensaje(core::TipoMensaje::Error, texto);
}

}  // namespace

// Only an empty name is replaced. A name of spaces is kept, since nothing trims it.
QString ReglasContado::NombreValidado(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("CONTADO") : nombre;
}

// Starts from a copy of datos, so every field not set here (key, side) keeps its value; the result
// passes through TDMProcesos::AjustaContado.
ReglasContado::TDatosContado ReglasContado::Registro(const TDatosContado& datos, const EntradaContado& e) {
    TDatosContado d = datos;
    d.Nif = e.Nif;
    d.Denominacion = e.Denominacion;
    d.Direccion = e.Direccion;
    d.Postal = e.Postal;
    d.Poblacion = e.Poblacion;
    d.Provincia = e.Provincia;
    d.Telefono = e.Telefono;
    d.Fax = e.Fax;
    d.EMail = e.EMail;
    return TDMProcesos::AjustaContado(d);
}

// A field of spaces gives 0 without calling TextoToReal.
double ReglasContado::EntregaACuenta(const EntradaContado& entrada) {
    return entrada.ACuenta.trimmed().isEmpty() ? 0.0 : TIBFunciones::TextoToReal(entrada.ACuenta);
}

QByteArray ReglasContado::TextoFichero(const EntradaContado& e) {
    return FicheroContado::TextoDialogo(e.Nif, e.Denominacion, e.Direccion);
}

QString ReglasContado::Fichero() { return FicheroContado::RutaPrograma(); }

bool ReglasContado::Valida(fb::Attachment& db, int tipoDocumento, const DocumentosActuales& actuales,
                           const QString& periodo, EntradaContado& entrada, TDatosContado& datos, double& entrega,
                           const QString& fichero) {
    // entrada is changed first, so the caller sees "CONTADO" even when a later step fails.
    entrada.Denominacion = NombreValidado(entrada.Denominacion);
    const TDatosContado registro = Registro(datos, entrada);
    const double aCuenta = EntregaACuenta(entrada);

    // The file goes aside first, so that a folder or disk fault stops before the database.
    std::unique_ptr<QSaveFile> salida;
    // Only key 0 writes the file. Otherwise salida stays null, and the cancel and commit steps
    // below skip it.
    if (registro.Documento == 0) {
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        salida = std::make_unique<QSaveFile>(fichero);
        const QByteArray bytes = TextoFichero(entrada);
        // A short write also fails. cancelWriting drops the temporary file, so the existing file
        // keeps its content.
        if (!salida->open(QIODevice::WriteOnly) || salida->write(bytes) != bytes.size()) {
            Error(QStringLiteral("No se pudo escribir el fichero %1:\n%2").arg(fichero, salida->errorString()));
            salida->cancelWriting();
            return false;
        }
    }

    // The header's name column is as wide as the record's: the whole text would not fit there.
    try {
        // The header is renamed with the adjusted record's name, not the raw entry.
        ContadoVentas::Graba(db, ContadoVentas::SentenciaCabecera(tipoDocumento, actuales, registro.Denominacion, periodo),
                             registro);
    } catch (const fb::Error& e) {
        if (salida) salida->cancelWriting();
        Error(QStringLiteral("No se pudieron grabar los datos de contado:\n") + e.message());
        return false;
    } catch (const std::exception& e) {
        if (salida) salida->cancelWriting();
        Error(QStringLiteral("No se pudieron grabar los datos de contado:\n") + QString::fromUtf8(e.what()));
        return false;
    }

    // A failed commit returns false, but the database work already stands.
    if (salida && !salida->commit()) {
        Error(QStringLiteral("No se pudo escribir el fichero %1:\n%2").arg(fichero, salida->errorString()));
        return false;
    }
    // The outputs are written only here, so every false return leaves datos and entrega as they
    // were.
    datos = registro;
    entrega = aCuenta;
    return true;
}
