#pragma once

// The German catalogue, for tests that look at a page in German.

#include <QCoreApplication>
#include <QTranslator>

// Also translates a text whose access key the catalogue does not know yet, by looking the text
// up without its '&': the page then shows German texts of their real length, which is what a
// layout test needs.
class TGermanCatalogue : public QTranslator
{
public:
    bool Load()
    {
        return m_catalogue.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/languages/keldocreator_de.qm"));
    }
    bool isEmpty() const override { return m_catalogue.isEmpty(); }
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int n) const override
    {
        QString text = m_catalogue.translate(context, source, disambiguation, n);
        if (text.isEmpty() && source) {
            QByteArray plain(source);
            plain.replace("&&", "\x01").replace("&", "").replace("\x01", "&&");
            if (plain != source)
                text = m_catalogue.translate(context, plain.constData(), disambiguation, n);
        }
        return text;
    }

private:
    QTranslator m_catalogue;
};

// The German catalogue, installed for the lifetime of the object; widgets made meanwhile
// speak German.
class TGerman
{
public:
    TGerman()
    {
        m_loaded = m_catalogue.Load() && QCoreApplication::installTranslator(&m_catalogue);
    }
    ~TGerman() { QCoreApplication::removeTranslator(&m_catalogue); }
    TGerman(const TGerman &) = delete;
    TGerman &operator=(const TGerman &) = delete;

    bool Loaded() const { return m_loaded; }

private:
    TGermanCatalogue m_catalogue;
    bool m_loaded = false;
};
