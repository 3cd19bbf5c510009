object AddressFrame: TAddressFrame
  Left = 0
  Top = 0
  Width = 200
  Height = 60
  TabOrder = 0
  object edStreet: TFormsTestEdit
    Left = 8
    Top = 8
    Width = 180
    Height = 21
    TabOrder = 0
    Text = 'Street'
  end
  object edCity: TFormsTestEdit
    Left = 8
    Top = 32
    Width = 180
    Height = 21
    TabOrder = 1
    Text = 'City'
  end
end
