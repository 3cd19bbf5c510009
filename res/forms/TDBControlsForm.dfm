inherited DBControlsForm: TDBControlsForm
  Left = 80
  Top = 70
  Width = 607
  Height = 432
  Caption = 'MOX Data Controls'
  Constraints.MaxHeight = 432
  Constraints.MaxWidth = 607
  Constraints.MinHeight = 432
  Constraints.MinWidth = 607
end
