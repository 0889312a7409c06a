// The exit of a card's code field checked a row per typed code: what the exit answers, what code
// stays and the messages shown on the way.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"

namespace pruebas {

// The code typed into the row's field; whether the exit lets the user on and what the field keeps.
struct CasoSalidaFicha {
    const char* tecleado;
    bool saleBien;
    const char* queda;
    QStringList mensajes;
};

// Each row on a card opened afresh by `abre`; `sale` is the exit of the card just opened.
inline void CompruebaSalidasFicha(core::RegistroMensajes& mensajes, TIBDataGet& datos, const char* campo,
                                  const std::vector<CasoSalidaFicha>& casos, const std::function<void()>& abre,
                                  const std::function<bool()>& sale) {
    const QString nombre = QString::fromLatin1(campo);
    for (const CasoSalidaFicha& c : casos) {
        SCOPED_TRACE(c.tecleado);
        abre();
        mensajes.limpia();
        datos.fieldByName(nombre).setString(QString::fromUtf8(c.tecleado));
        EXPECT_EQ(sale(), c.saleBien);
        EXPECT_EQ(datos.fieldByName(nombre).asString(), c.queda);
        EXPECT_EQ(mensajes.textos(), c.mensajes);
    }
}

// The code typed, given to the rules alone; the code it becomes, none when refused.
struct CasoSalidaCodigo {
    const char* tecleado;
    std::optional<QString> queda;
    QStringList mensajes;
};

template <class Reglas>
void CompruebaSalidasCodigo(core::RegistroMensajes& mensajes, Reglas& reglas,
                            const std::vector<CasoSalidaCodigo>& casos) {
    for (const CasoSalidaCodigo& c : casos) {
        SCOPED_TRACE(c.tecleado);
        mensajes.limpia();
        EXPECT_EQ(reglas.SalidaCodigo(c.tecleado), c.queda);
        EXPECT_EQ(mensajes.textos(), c.mensajes);
    }
}

}  // namespace pruebas
