#pragma once
// TProgressBar: how far an operation has come, between Min and Max, over a QProgressBar.
#include "vcl/comctrls/ComCtrlsTypes.h"
#include "vcl/controls/WinControl.h"

class QProgressBar;

class TProgressBar : public TWinControl {
    Q_OBJECT
    MOX_PUBLISH_CONTROL
    Q_PROPERTY(Controls::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(ComCtrls::TProgressBarOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Smooth READ Smooth WRITE SetSmooth)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    MOX_DEFAULT(Align, alNone)
    MOX_DEFAULT(Max, 100)
    MOX_DEFAULT(Min, 0)
    MOX_DEFAULT(Orientation, pbHorizontal)
    MOX_DEFAULT(Position, 0)
    MOX_DEFAULT(Smooth, False)
    MOX_DEFAULT(Step, 10)
public:
    explicit TProgressBar(TComponent* AOwner);

    int Min() const { return min_; }
    // Min and Max move the position into the new range; a Min above Max lifts Max to it, and the
    // other way round.
    void SetMin(int Value);
    int Max() const { return max_; }
    void SetMax(int Value);
    void SetRange(int AMin, int AMax);
    int Position() const { return position_; }
    // Kept within Min and Max.
    void SetPosition(int Value);
    int Step() const { return step_; }
    void SetStep(int Value) { step_ = Value; }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool Value);
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation Value);

    // Moves by Step; past Max the bar starts again from Min, as the platform's bar does.
    void StepIt();
    // Moves by Delta, kept within Min and Max.
    void StepBy(int Delta);

    QProgressBar* ProgressWidget() const;

protected:
    QWidget* CreateWindowHandle(const TCreateParams& Params) override;

private:
    void Apply();
    void Apply(QProgressBar* Bar);

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
    bool smooth_ = false;
    TProgressBarOrientation orientation_ = pbHorizontal;
};
