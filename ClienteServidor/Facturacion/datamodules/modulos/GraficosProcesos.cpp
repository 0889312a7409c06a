// The picture store (table Graficos) and the grid layouts kept in it. The store holds every
// opaque object of the system under a kind and an owner key; whoever reads decides what the
// bytes are by trying to decode them as a picture.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QStringList kLectura = {QStringLiteral("select * from Graficos"),
                              QStringLiteral("where TipoGrafico = :InTipoGrafico"),
                              QStringLiteral("  and Descripcion = :InDescripcion"),
                              // Several rows may share a pair: the first stored is the one read.
                              QStringLiteral("order by Primario")};

const QStringList kBorrado = {QStringLiteral("delete from Graficos"), QStringLiteral("where TipoGrafico = :InTipo"),
                              QStringLiteral("  and Descripcion = :InDescripcion")};

const QStringList kInsercion = {
    QStringLiteral(
        "Insert into Graficos( Primario, TipoGrafico, Descripcion, Grafico, NombreFichero, Usuario, Fecha )"),
    QStringLiteral("            values( Gen_Id( GeGraficos, 1 ), :InTipoGrafico, "),
    QStringLiteral("                    :InDescripcion, :InGrafico, :InNombreFichero, :InUsuario, :InFecha )")};

struct Fila {
    QByteArray Datos;
    QString NombreFichero;
};

// The first row of the pair; nothing when there is none or the database fails.
std::optional<Fila> LeeFila(TIBDataGet& graficos, const QString& tipo, const QString& descripcion) {
    try {
        graficos.PreparaSQL();
        fb::TransactionGuard lectura(graficos.TRSQLInterno);  // a read: rolled back on the way out
        fb::Statement& s = graficos.IBSQLInterno;
        s.setSql(kLectura);
        s.param(QStringLiteral("InTipoGrafico")).setString(tipo);
        s.param(QStringLiteral("InDescripcion")).setString(descripcion);
        s.execQuery();
        std::optional<Fila> fila;
        if (!s.eof() && !s.field(QStringLiteral("Descripcion")).asString().trimmed().isEmpty())
            fila = Fila{s.field(QStringLiteral("Grafico")).asBytes(),
                        s.field(QStringLiteral("NombreFichero")).asString().trimmed()};
        return fila;
    } catch (const std::exception& e) {
        // Pictures, texts and grid layouts dress a card or a print: the caller goes on without one.
        qCWarning(lcModulos) << "No se pudo leer el gráfico" << tipo << descripcion << ":" << e.what();
        return std::nullopt;
    }
}

bool EscribeFichero(const QString& ruta, const QByteArray& datos) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(datos) != datos.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// The last piece of a stored or given name, whichever separator it used; a name that is no file
// name ("", ".", "..") gives empty.
QString NombreBase(const QString& nombre) {
    const qsizetype p = std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\')));
    const QString base = nombre.mid(p + 1).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return {};
    return base;
}

QString CarpetaTemporal() {
    const QString carpeta = TIBFunciones::TemporalDalmuro();
    QDir().mkpath(carpeta);
    return carpeta;
}

// JPEG first, then bitmap, as the store has always been read; PNG besides.
std::unique_ptr<TGrafico> Decodifica(const QByteArray& datos) {
    static const char* const formatos[][2] = {{"JPEG", "JPG"}, {"BMP", "BMP"}, {"PNG", "PNG"}};
    for (const auto& f : formatos) {
        QImage imagen;
        if (imagen.loadFromData(datos, f[0]))
            return std::make_unique<TGrafico>(TGrafico{imagen, datos, QString::fromLatin1(f[1])});
    }
    return nullptr;
}

struct Parrilla {
    const char* Clave;
    const char* Fichero;
};

constexpr Parrilla kParrillas[] = {
    {"BVENTASCABVENTAS", "ParrillaCabVentas.win"},
    {"BVENTASLINVENTAS", "ParrillaLinVentas.win"},
    {"BVENTASCABPEDIDOSVENTAS", "ParrillaCabPedidosVentas.win"},
    {"BVENTASLINPEDIDOSVENTAS", "ParrillaLinPedidosVentas.win"},
    {"BComprasCABPEDIDOSCompras", "ParrillaCabPedidosCompras.win"},
    {"BComprasLINPEDIDOSCompras", "ParrillaLinPedidosCompras.win"},
    {"BCOMPRASCABCOMPRAS", "ParrillaCabCompras.win"},
    {"BCOMPRASLINCOMPRAS", "ParrillaLinCompras.win"},
    {"BEXTRACTOS", "ParrillaExtracto.win"},
    {"BUSCARCABVENTAS", "ParrillaBuscarCabVentas.win"},
    {"BUSCARPEDIDOSVENTAS", "ParrillaBuscarPedidosVentas.win"},
    {"BUSCARARTICULOSPRECIOS", "ParrillaBuscarArticulosPrecios.win"},
};

const QString kParrilla = QStringLiteral("PARRILLA");

}  // namespace

GraficosProcesos::GraficosProcesos(TIBDataGet& FGraficos, const TRegistroAp& Ap) : graficos_(FGraficos), ap_(Ap) {}

bool GraficosProcesos::LeeGrafico(const QString& TipoGrafico, const QString& Descripcion, std::unique_ptr<TGrafico>& Grafico,
                             QString& Tipo, QString& NombreFichero) {
    const std::optional<Fila> fila = LeeFila(graficos_, TipoGrafico, Descripcion);
    if (!fila) return false;
    if (std::unique_ptr<TGrafico> imagen = Decodifica(fila->Datos)) {
        Tipo = imagen->Formato;
        NombreFichero.clear();
        Grafico = std::move(imagen);
        return true;
    }
    // Not a picture: a file for its program to open. Only its base name is used, so a stored
    // name cannot place it outside the temporary folder.
    const QString nombre = NombreBase(fila->NombreFichero);
    if (nombre.isEmpty() || !EscribeFichero(CarpetaTemporal() + nombre, fila->Datos)) return false;
    NombreFichero = nombre;
    Grafico.reset();
    Tipo.clear();
    return true;
}

bool GraficosProcesos::ExtraeGrafico(const QString& TipoGrafico, const QString& Descripcion, const QString& Fichero) {
    const std::optional<Fila> fila = LeeFila(graficos_, TipoGrafico, Descripcion);
    return fila && EscribeFichero(Fichero, fila->Datos);
}

bool GraficosProcesos::LeeTextoGrafico(const QString& TipoGrafico, const QString& Descripcion, QStringList& Memo) {
    const std::optional<Fila> fila = LeeFila(graficos_, TipoGrafico, Descripcion);
    if (!fila) return false;
    // Texts stored from old workstations are Latin-1; newer ones UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(fila->Datos);
    if (utf8.hasError()) texto = QString::fromLatin1(fila->Datos);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // A final line break closes the last line; it opens no empty one.
    if (texto.endsWith(QLatin1Char('\n'))) lineas.removeLast();
    Memo = lineas;
    return true;
}

bool GraficosProcesos::GrabaGrafico(const QString& TipoGrafico, const QString& Descripcion, bool Reemplaza,
                               const QString& Fichero) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    TIBDataGet& graficos = graficos_;
    try {
        graficos.PreparaSQL();
        fb::TransactionGuard escritura(graficos.TRSQLInterno);
        fb::Statement& s = graficos.IBSQLInterno;
        if (Reemplaza) {
            // Committed together with the insert, or not at all.
            s.setSql(kBorrado);
            s.param(QStringLiteral("InTipo")).setString(TipoGrafico);
            s.param(QStringLiteral("InDescripcion")).setString(Descripcion);
            s.execQuery();
            s.close();
        }
        s.setSql(kInsercion);
        s.param(QStringLiteral("InTipoGrafico")).setString(TipoGrafico);
        s.param(QStringLiteral("InDescripcion")).setString(Descripcion);
        s.param(QStringLiteral("InGrafico")).setBytes(datos);
        s.param(QStringLiteral("InNombreFichero")).setString(NombreBase(Fichero));
        s.param(QStringLiteral("InUsuario")).setInteger(ap_.CodigoUsuario);
        s.param(QStringLiteral("InFecha")).setString(core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy")));
        s.execQuery();
        escritura.commit();
        return true;
    } catch (const std::exception& e) {
        // False is the answer for "not stored": each caller acts on it (a message, or the layout kept).
        qCWarning(lcModulos) << "No se pudo grabar el gráfico" << TipoGrafico << Descripcion << ":" << e.what();
        return false;
    }
}

bool GraficosProcesos::BorraGrafico(const QString& TipoGrafico, const QString& Descripcion) {
    TIBDataGet& graficos = graficos_;
    try {
        graficos.PreparaSQL();
        fb::TransactionGuard escritura(graficos.TRSQLInterno);
        fb::Statement& s = graficos.IBSQLInterno;
        s.setSql(kBorrado);
        s.param(QStringLiteral("InTipo")).setString(TipoGrafico);
        s.param(QStringLiteral("InDescripcion")).setString(Descripcion);
        s.execQuery();
        escritura.commit();
        return true;
    } catch (const std::exception& e) {
        // False is the answer for "not deleted": each caller acts on it.
        qCWarning(lcModulos) << "No se pudo borrar el gráfico" << TipoGrafico << Descripcion << ":" << e.what();
        return false;
    }
}

QString GraficosProcesos::FicheroParrilla(const QString& Clave) {
    for (const Parrilla& p : kParrillas)
        if (Clave == QLatin1String(p.Clave)) return QString::fromLatin1(p.Fichero);
    return {};
}

bool GraficosProcesos::GrabaParrilla(const QString& Clave, const QByteArray& Estado) {
    const QString nombre = FicheroParrilla(Clave);
    bool grabado = false;
    if (!nombre.isEmpty()) {
        const QString ruta = CarpetaTemporal() + nombre;
        grabado = EscribeFichero(ruta, Estado) && GrabaGrafico(kParrilla, Clave, true, ruta);
        // The file only carries the layout into the store.
        QFile::remove(ruta);
    }
    if (grabado)
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Ajuste Parrilla Grabado Satisfactoriamente ..."));
    else
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("No se ha Podido Grabar el Ajuste de la Parrilla ..."));
    return grabado;
}

bool GraficosProcesos::LeeParrilla(const QString& Clave, QByteArray& Estado) {
    const QString nombre = FicheroParrilla(Clave);
    if (nombre.isEmpty()) return false;
    const QString ruta = CarpetaTemporal() + nombre;
    QFile::remove(ruta);
    if (!ExtraeGrafico(kParrilla, Clave, ruta)) return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    Estado = f.readAll();
    f.close();
    // The layout in force is the database's: no copy is left to be read later.
    QFile::remove(ruta);
    return true;
}

void GraficosProcesos::BorraCopiasParrillas() {
    const QString carpeta = TIBFunciones::TemporalDalmuro();
    for (const char* nombre :
         {"ParrillaCabVentas.win", "ParrillaLinVentas.win", "ParrillaCabCompras.win", "ParrillaLinCompras.win",
          "ParrillaCabPedidosCompras.win", "ParrillaLinPedidosCompras.win", "ParrillaCabPedidosVentas.win",
          "ParrillaLinPedidosVentas.win"})
        QFile::remove(carpeta + QLatin1String(nombre));
}
