// The data modules on a private copy of the template company, connected as the start-up leaves
// them, with the message boxes recorded and the clock set; and the way to change an item.
#pragma once

#include <gtest/gtest.h>
#include <QDateTime>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace pruebas {

class ParametrosPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
    }
    void TearDown() override {
        modulos.reset();
        core::Reloj::libera();
    }

    // The modules made at that moment and connected to the company; the parameter table open,
    // as the start-up has it when the loaders run.
    void Arranca(const QDateTime& ahora = QDateTime(QDate(2026, 3, 5), QTime(12, 0))) {
        modulos.reset();
        core::Reloj::fija(ahora);
        modulos = std::make_unique<ModulosDatos>();
        TDMFactu& f = DMFactu();
        f.DataFactu.setDatabaseName(empresa.ruta());
        credencialesPrueba(f.DataFactu);
        f.DataFactu.connect();
        f.Aplicacion = std::make_unique<TIBAplicacion>(f.FConfiguracion);
        f.Aplicacion->AbreConfiguracion();
    }
    // Loads the parameters as the start-up does, on the table as it is now.
    void CargaParametros() {
        DMFactu().Aplicacion->AbreConfiguracion();
        DMFactu().CargaParametrosEmpresa();
    }

    // The item's only row becomes (usuario, item, valor); with Anade, a row more.
    void Item(const QString& usuario, const QString& item, const QString& valor, bool anade = false) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        if (!anade) {
            s.setSql("delete from Configuracion where Upper(CodigoItem) = :Item");
            s.param("Item").setString(item.toUpper());
            s.execQuery();
        }
        s.setSql("insert into Configuracion (Usuario, CodigoItem, ValorItem) values (:Usuario, :Item, :Valor)");
        s.param("Usuario").setString(usuario);
        s.param("Item").setString(item);
        s.param("Valor").setString(valor);
        s.execQuery();
        t.commit();
    }
    void Empresa(const QString& item, const QString& valor) { Item("SYSDBA", item, valor); }
    void QuitaItem(const QString& item) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql("delete from Configuracion where Upper(CodigoItem) = :Item");
        s.param("Item").setString(item.toUpper());
        s.execQuery();
        t.commit();
    }
    // The first column of every row of a select, as text.
    QStringList Columna(const QString& sql) {
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(sql);
        s.execQuery();
        QStringList r;
        for (; !s.eof(); s.next()) r << s.field(0).asString().trimmed();
        t.commit();
        return r;
    }

    EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

}  // namespace pruebas
