// The configuration cache: items that forms read on demand, each read from the database once
// per connection, and values of the program's own run kept under names of their own.
#include <algorithm>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

::TConfiguracion* ParametrosFactu::EntradaCache(const QString& Nombre) {
    return const_cast<::TConfiguracion*>(std::as_const(*this).EntradaCache(Nombre));
}

const ::TConfiguracion* ParametrosFactu::EntradaCache(const QString& Nombre) const {
    // Entries keep at most 255 characters of the name: the sought name is cut the same way.
    const QString buscado = TextoLimitado<255>(Nombre.toUpper()).texto();
    const auto e =
        std::find_if(CacheConfiguracion.begin(), CacheConfiguracion.end(),
                     [&buscado](const ::TConfiguracion& c) { return c.Nombre.texto().toUpper() == buscado; });
    return e == CacheConfiguracion.end() ? nullptr : &*e;
}

QString ParametrosFactu::SacaItemConfiguracion(const QString& Nombre) {
    if (const ::TConfiguracion* e = EntradaCache(Nombre)) return e->Valor;
    QString valor;
    fb::Statement& q = conjuntos_.FConfiguracion.IBSQLInterno;
    try {
        conjuntos_.FConfiguracion.PreparaSQL();
        fb::TransactionGuard lectura(*q.transaction());
        q.setSql(QStringList{QStringLiteral("select ValorItem"), QStringLiteral(" from Configuracion"),
                             QStringLiteral("where Upper( CodigoItem ) = :InCodigoItem")});
        q.param(QStringLiteral("InCodigoItem")).setString(Nombre.toUpper());
        q.execQuery();
        if (!q.eof()) valor = q.field(0).asString();
    } catch (const std::exception& e) {
        // Nothing is kept: the next call reads again once the database answers.
        qCWarning(lcModulos) << "Item de configuración" << Nombre << "sin leer:" << e.what();
        return QString();
    }
    CacheConfiguracion.push_back(::TConfiguracion{Nombre.toUpper(), valor});
    return valor;
}

void ParametrosFactu::PonItemCache(const QString& Nombre, const QString& Valor) {
    if (::TConfiguracion* e = EntradaCache(Nombre))
        e->Valor = Valor;
    else
        CacheConfiguracion.push_back(::TConfiguracion{Nombre.toUpper(), Valor});
}

QString ParametrosFactu::SacaItemCache(const QString& Nombre) const {
    const ::TConfiguracion* e = EntradaCache(Nombre);
    return e ? e->Valor : QString();
}

void ParametrosFactu::BorraItemCache(const QString& Nombre) {
    if (const ::TConfiguracion* e = EntradaCache(Nombre))
        CacheConfiguracion.erase(CacheConfiguracion.begin() + (e - CacheConfiguracion.data()));
}

void ParametrosFactu::VaciaCacheConfiguracion() { CacheConfiguracion.clear(); }

QString ParametrosFactu::LocalizaItemConfiguracion(const QString& Nombre) {
    try {
        if (!conjuntos_.FConfiguracion.active()) LectorParametros().AbreConfiguracion();
        if (conjuntos_.FConfiguracion.locate(QStringLiteral("CodigoItem"),
                                  fb::Value(TextoLimitado<255>(Nombre).texto().toUpper())))
            return conjuntos_.FConfiguracion.fieldByName(QStringLiteral("ValorItem")).asString();
    } catch (const std::exception& e) {
        // A lookup: the table that cannot be read has no such item.
        qCWarning(lcModulos) << "Item de configuración" << Nombre << "sin localizar:" << e.what();
        fb::Transaction* t = conjuntos_.FConfiguracion.transaction();
        if (!conjuntos_.FConfiguracion.active() && t) fb::rollbackQuietly(*t);
    }
    return QString();
}
