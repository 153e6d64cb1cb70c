/*
 * Declares a text element tied to a sensor reading. The properties forward to one SensorBinding,
 * and the protected overrides plug the sensor data into the saving and loading of kvText.
 */
#ifndef KVNUMBER_H
#define KVNUMBER_H

#include "kvtext.h"
#include "sensorbinding.h"

// A sensor value on the display: looks like a static text, shows a sample
// value in the editor and is bound to one reading of the PC.
class kvNumber : public kvText
{
    Q_OBJECT
    Q_PROPERTY(int iSensorName READ getISensorName WRITE setISensorName)
    Q_PROPERTY(int iSensorTypeName READ getISensorTypeName WRITE setISensorTypeName)
    Q_PROPERTY(int iReadingName READ getIReadingName WRITE setIReadingName)
    Q_PROPERTY(QString readingUnits READ getReadingUnits)
    Q_PROPERTY(int iFastSensor READ getIFastSensor WRITE setIFastSensor)
    Q_PROPERTY(bool isDiv1204 READ getIsDiv1204 WRITE setIsDiv1204)

public:
    explicit kvNumber(QWidget* parent = nullptr);

    // These getters read the binding directly; the widget keeps no second copy that could fall out
    // of step.
    int getISensorName() const { return binding.iSensorName; }
    int getISensorTypeName() const { return binding.iSensorTypeName; }
    int getIReadingName() const { return binding.iReadingName; }
    QString getReadingUnits() const { return binding.readingUnits; }
    int getIFastSensor() const { return binding.iFastSensor; }
    bool getIsDiv1204() const { return isDiv1204; }

    void setISensorName(int v);
    void setISensorTypeName(int v);
    void setIReadingName(int v);
    void setIFastSensor(int v);
    void setIsDiv1204(bool on);

    void refreshSensorChoices();
    void addProperties(PropertyBrowser* browser, QObject* object) override;
    // Gives a reference into this widget, valid only as long as the widget lives.
    const SensorBinding& sensorBinding() const { return binding; }

protected:
    QString kindName() const override;
    QString sampleText() const override;
    QString quickCreateCall() const override;
    void saveExtraXml(QDomDocument* doc, QDomElement& element) override;
    bool loadExtraChild(const QDomElement& child) override;
    void finishExtraLoad() override;

private:
    SensorBinding binding;
    // Values read from the file, kept as a member because loadExtraChild and finishExtraLoad are
    // separate calls.
    SensorBinding::Stored stored;
    bool isDiv1204 = false;
    // Waits here until finishExtraLoad copies it to isDiv1204.
    bool loadedDiv1204 = false;
};

#endif // KVNUMBER_H
