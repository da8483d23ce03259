#pragma once

#include <QObject>

// One running copy per desktop session, through a name on the session bus. A second start asks
// the first to come forward and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorvel.Bookmark.Instance")
    Q_PROPERTY(int ActivationCount READ activationCount)

  public:
    static QString serviceName() { return QStringLiteral("org.quorvel.Bookmark"); }
    static QString objectPath() { return QStringLiteral("/Instance"); }

    enum class Claim { First, AnotherRuns, NoBus };
    // Takes the bus name; when another copy holds it, asks that copy to come forward.
    Claim claim();
    int activationCount() const { return m_count; }

  public slots:
    Q_SCRIPTABLE void Activate();

  signals:
    void activated();

  private:
    int m_count = 0;
};
