#include "ClienteServidor/Facturacion/sales/ReglasContado.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/ComandosPdf.h"

namespace {

void Error(const QString& texto) {
    qCWarning(lcVentas, "%s", qUtf8Printable(texto));
    core::mensaje(core::TipoMensaje::Error, texto);
}

}  // namespace

QString ReglasContado::NombreValidado(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("CONTADO") : nombre;
}

SentenciaSQL ReglasContado::SentenciaCabecera(int tipoDocumento, const DocumentosActuales& actuales,
                                              const QString& nombre, const QString& periodo) {
    SentenciaSQL s;
    if (tipoDocumento == 0 || tipoDocumento == 1) {
        const bool factura = tipoDocumento == 0;
        s << QStringLiteral("update CabVentas") << QStringLiteral("   set Denominacion = :InDenominacion")
          << (factura ? QStringLiteral(" where Factura = :InNumero") : QStringLiteral(" where Albaran = :InNumero"))
          << QStringLiteral("   and Periodo = :InPeriodo");
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(nombre))
            .Parametro(QStringLiteral("InNumero"), fb::Value(factura ? actuales.Factura : actuales.Albaran))
            .Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo));
        return s;
    }
    // Order headers carry no period.
    const std::pair<const char*, const QString*> pedidos[] = {{"Pedido", &actuales.Pedido},
                                                              {"Presupuesto", &actuales.Presupuesto},
                                                              {"Orden", &actuales.Orden},
                                                              {"Proforma", &actuales.Proforma},
                                                              {"Reserva", &actuales.Reserva}};
    if (tipoDocumento < 2 || tipoDocumento > 6) return s;
    const auto& [columna, numero] = pedidos[tipoDocumento - 2];
    s << QStringLiteral("update CabPedidosVentas") << QStringLiteral("   set Denominacion = :Denominacion")
      << QStringLiteral(" where %1 = :InNumero").arg(QLatin1String(columna));
    s.Parametro(QStringLiteral("Denominacion"), fb::Value(nombre))
        .Parametro(QStringLiteral("InNumero"), fb::Value(*numero));
    return s;
}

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

double ReglasContado::EntregaACuenta(const EntradaContado& entrada) {
    return entrada.ACuenta.trimmed().isEmpty() ? 0.0 : TIBFunciones::TextoToReal(entrada.ACuenta);
}

QByteArray ReglasContado::TextoFichero(const EntradaContado& e) {
    QByteArray bytes;
    for (const QString* linea : {&e.Nif, &e.Denominacion, &e.Direccion}) {
        bytes += ComandosPdf::CodificaWindows(*linea);
        bytes += "\r\n";
    }
    return bytes;
}

QString ReglasContado::Fichero() { return TIBFunciones::TemporalDalmuro() + QStringLiteral("DatosContado.Txt"); }

bool ReglasContado::LeeCliente(fb::Attachment& db, qint32 codigo, EntradaContado& entrada) {
    fb::Transaction tr(&db);
    fb::TransactionGuard lectura(tr);  // a read: rolled back on the way out
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{"select * from VClientes", "where Codigo = :InCodigo"});
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    const bool hay = !s.eof();
    auto texto = [&](const char* campo) { return hay ? s.field(QLatin1String(campo)).asString() : QString(); };
    entrada.Nif = texto("Nif");
    entrada.Denominacion = texto("Denominacion");
    entrada.Direccion = texto("Direccion");
    entrada.Postal = texto("Postal");
    entrada.Poblacion = texto("Poblacion");
    entrada.Provincia = texto("Provincia");
    entrada.Telefono = texto("Telefono");
    entrada.Fax = texto("Fax");
    entrada.EMail = texto("EMail");
    return hay;
}

void ReglasContado::GrabaContado(fb::Attachment& db, fb::Transaction& tr, const TDatosContado& datos) {
    fb::Statement s(&db, &tr);
    TDMProcesos::EscribeContado(s, datos);
}

bool ReglasContado::Valida(fb::Attachment& db, int tipoDocumento, const DocumentosActuales& actuales,
                           const QString& periodo, EntradaContado& entrada, TDatosContado& datos, double& entrega,
                           const QString& fichero) {
    entrada.Denominacion = NombreValidado(entrada.Denominacion);
    const TDatosContado registro = Registro(datos, entrada);
    const double aCuenta = EntregaACuenta(entrada);

    // The file goes aside first, so that a folder or disk fault stops before the database.
    std::unique_ptr<QSaveFile> salida;
    if (registro.Documento == 0) {
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        salida = std::make_unique<QSaveFile>(fichero);
        const QByteArray bytes = TextoFichero(entrada);
        if (!salida->open(QIODevice::WriteOnly) || salida->write(bytes) != bytes.size()) {
            Error(QStringLiteral("No se pudo escribir el fichero %1:\n%2").arg(fichero, salida->errorString()));
            salida->cancelWriting();
            return false;
        }
    }

    // The header's name column is as wide as the record's: the whole text would not fit there.
    const SentenciaSQL cabecera = SentenciaCabecera(tipoDocumento, actuales, registro.Denominacion, periodo);
    try {
        fb::runWrite(db, [&](fb::Transaction& tr) {
            if (!cabecera.Lineas.isEmpty()) {
                fb::Statement s(&db, &tr);
                AsignaSentencia(s, cabecera);
                s.execQuery();
            }
            GrabaContado(db, tr, registro);
        });
    } catch (const fb::Error& e) {
        if (salida) salida->cancelWriting();
        Error(QStringLiteral("No se pudieron grabar los datos de contado:\n") + e.message());
        return false;
    } catch (const std::exception& e) {
        if (salida) salida->cancelWriting();
        Error(QStringLiteral("No se pudieron grabar los datos de contado:\n") + QString::fromUtf8(e.what()));
        return false;
    }

    if (salida && !salida->commit()) {
        Error(QStringLiteral("No se pudo escribir el fichero %1:\n%2").arg(fichero, salida->errorString()));
        return false;
    }
    datos = registro;
    entrega = aCuenta;
    return true;
}
