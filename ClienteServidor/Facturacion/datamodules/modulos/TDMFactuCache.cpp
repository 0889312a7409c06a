// The configuration cache: items that forms read on demand, each read from the database once
// per connection, and values of the program's own run kept under names of their own.
#include <algorithm>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

::TConfiguracion* TDMFactu::EntradaCache(const QString& Nombre) {
    return const_cast<::TConfiguracion*>(std::as_const(*this).EntradaCache(Nombre));
}

const ::TConfiguracion* TDMFactu::EntradaCache(const QString& Nombre) const {
    // Entries keep at most 255 characters of the name: the sought name is cut the same way.
    const QString buscado = TextoLimitado<255>(Nombre.toUpper()).texto();
    const auto e =
        std::find_if(CacheConfiguracion.begin(), CacheConfiguracion.end(),
                     [&buscado](const ::TConfiguracion& c) { return c.Nombre.texto().toUpper() == buscado; });
    return e == CacheConfiguracion.end() ? nullptr : &*e;
}

QString TDMFactu::SacaItemConfiguracion(const QString& Nombre) {
    if (const ::TConfiguracion* e = EntradaCache(Nombre)) return e->Valor;
    QString valor;
    fb::Statement& q = FConfiguracion.IBSQLInterno;
    try {
        FConfiguracion.PreparaSQL();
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

void TDMFactu::PonItemCache(const QString& Nombre, const QString& Valor) {
    if (::TConfiguracion* e = EntradaCache(Nombre))
        e->Valor = Valor;
    else
        CacheConfiguracion.push_back(::TConfiguracion{Nombre.toUpper(), Valor});
}

QString TDMFactu::SacaItemCache(const QString& Nombre) const {
    const ::TConfiguracion* e = EntradaCache(Nombre);
    return e ? e->Valor : QString();
}

void TDMFactu::BorraItemCache(const QString& Nombre) {
    if (const ::TConfiguracion* e = EntradaCache(Nombre))
        CacheConfiguracion.erase(CacheConfiguracion.begin() + (e - CacheConfiguracion.data()));
}

void TDMFactu::VaciaCacheConfiguracion() { CacheConfiguracion.clear(); }

QString TDMFactu::LocalizaItemConfiguracion(const QString& Nombre) {
    try {
        if (!FConfiguracion.active()) LectorParametros().AbreConfiguracion();
        if (FConfiguracion.locate(QStringLiteral("CodigoItem"),
                                  fb::Value(TextoLimitado<255>(Nombre).texto().toUpper())))
            return FConfiguracion.fieldByName(QStringLiteral("ValorItem")).asString();
    } catch (const std::exception& e) {
        // A lookup: the table that cannot be read has no such item.
        qCWarning(lcModulos) << "Item de configuración" << Nombre << "sin localizar:" << e.what();
        fb::Transaction* t = FConfiguracion.transaction();
        if (!FConfiguracion.active() && t) fb::rollbackQuietly(*t);
    }
    return QString();
}
