inherited DBAccessForm: TDBAccessForm
  Left = 110
  Top = 100
  Width = 656
  Height = 482
  Caption = 'MOX Data Access'
end
