import { useUiText } from '../editor/uiLanguage';
import { palettePresets } from '../panels/palettePresets';
import { SettingAutoColor, SettingCheckbox, SettingColor, SettingNote, SettingNumber, SettingSection, SettingSelect, SettingText, ViewToggleCheckbox } from './SettingRows';

/** The Display category: language, look, grids, tile mode, checker, onion skin and new documents. */
export function DisplayPane() {
  const text = useUiText();
  return (
    <>
      <SettingSelect
        label={text['settings.language']}
        settingKey="ui.language"
        options={[
          { value: 'system', label: text['settings.langSystem'] },
          { value: 'ja', label: text['settings.langJa'] },
          { value: 'en', label: text['settings.langEn'] },
        ]}
      />
      <SettingSelect
        label={text['settings.theme']}
        settingKey="appearance.theme"
        options={[
          { value: 'system', label: text['settings.themeSystem'] },
          { value: 'light', label: text['settings.themeLight'] },
          { value: 'dark', label: text['settings.themeDark'] },
        ]}
      />
      <SettingSelect
        label={text['settings.textScale']}
        settingKey="ui.textScale"
        note={text['settings.textScaleNote']}
        options={(['100', '110', '125', '150'] as const).map((value) => ({ value, label: `${value}%` }))}
      />
      <SettingSection title={text['menu.view.pixelGrid']}>
        <SettingAutoColor label={text['settings.gridColor']} settingKey="grid.color" />
        <SettingNumber label={text['settings.gridMinZoom']} settingKey="grid.minZoom" min={1} max={40} />
      </SettingSection>
      <SettingSection title={text['menu.view.baseGrid']}>
        <SettingAutoColor label={text['settings.baseGridColor']} settingKey="grid.base.color" />
        <SettingNumber label={text['settings.baseGridMinZoom']} settingKey="grid.base.minZoom" min={1} max={40} />
        <SettingNote>{text['settings.baseGridNote']}</SettingNote>
      </SettingSection>
      <SettingSection title={text['menu.view.tileMode']}>
        <SettingNumber label={text['settings.tileRings']} settingKey="tile.rings" min={1} max={2} />
        <SettingNumber label={text['settings.tileDim']} settingKey="tile.dim" min={10} max={100} />
        <SettingCheckbox label={text['settings.tileSeam']} settingKey="tile.seam" />
        <SettingNote>{text['settings.tileNote']}</SettingNote>
      </SettingSection>
      <SettingSection title={text['settings.checkerSection']}>
        <SettingNumber label={text['settings.checkerSize']} settingKey="checker.size" min={2} max={64} />
        <SettingAutoColor label={text['settings.checkerColor1']} settingKey="checker.color1" />
        <SettingAutoColor label={text['settings.checkerColor2']} settingKey="checker.color2" />
      </SettingSection>
      <SettingSection title={text['menu.view.onionSkin']}>
        <SettingNumber label={text['settings.onionBefore']} settingKey="onion.before" min={0} max={4} />
        <SettingNumber label={text['settings.onionAfter']} settingKey="onion.after" min={0} max={4} />
        <SettingColor label={text['settings.onionPrevColor']} settingKey="onion.prevColor" />
        <SettingColor label={text['settings.onionNextColor']} settingKey="onion.nextColor" />
        <SettingSelect
          label={text['settings.onionPosition']}
          settingKey="onion.position"
          options={[
            { value: 'behind', label: text['settings.onionBehind'] },
            { value: 'front', label: text['settings.onionFront'] },
          ]}
        />
      </SettingSection>
      <SettingSection title={text['settings.newDocSection']}>
        <SettingNumber label={text['settings.newWidth']} settingKey="doc.newWidth" min={1} max={200} />
        <SettingNumber label={text['settings.newHeight']} settingKey="doc.newHeight" min={1} max={200} />
        <SettingSelect
          label={text['settings.newPalette']}
          settingKey="doc.newPalette"
          options={[{ value: 'none', label: text['settings.newPaletteNone'] }, ...palettePresets.map((preset) => ({ value: preset.id, label: preset.name }))]}
        />
      </SettingSection>
    </>
  );
}

/** The Input category: wheel and zoom, the pen's right click, palette picks, undo and time-lapse. */
export function InputPane() {
  const text = useUiText();
  return (
    <>
      <SettingSection title={text['settings.zoomSection']}>
        <SettingSelect
          label={text['settings.zoomWheel']}
          settingKey="zoom.wheel"
          options={[
            { value: 'scroll', label: text['settings.zoomWheelScroll'] },
            { value: 'zoom', label: text['settings.zoomWheelZoom'] },
          ]}
        />
        <SettingSelect
          label={text['settings.zoomCenter']}
          settingKey="zoom.center"
          options={[
            { value: 'cursor', label: text['settings.zoomCenterCursor'] },
            { value: 'view', label: text['settings.zoomCenterView'] },
          ]}
        />
      </SettingSection>
      <SettingSection title={text['tool.pen']}>
        <SettingSelect
          label={text['settings.penRightClick']}
          settingKey="pen.rightClick"
          note={text['settings.penRightNote']}
          options={[
            { value: 'menu', label: text['settings.penRightMenu'] },
            { value: 'eyedropper', label: text['tool.eyedropper'] },
            { value: 'eraser', label: text['tool.eraser'] },
          ]}
        />
        <SettingCheckbox label={text['settings.cursorSnap']} settingKey="cursor.snap" note={text['settings.cursorSnapNote']} />
      </SettingSection>
      <SettingSection title={text['settings.paletteSection']}>
        <SettingCheckbox label={text['settings.paletteReturnToColorTool']} settingKey="palette.returnToColorTool" note={text['settings.paletteReturnNote']} />
      </SettingSection>
      <SettingSection title={text['settings.undoSection']}>
        <SettingCheckbox label={text['settings.undoToggleMode']} settingKey="undo.toggleMode" note={text['settings.undoToggleNote']} />
      </SettingSection>
      <SettingSection title={text['settings.timelapseSection']}>
        <SettingCheckbox label={text['settings.timelapseRecord']} settingKey="timelapse.record" note={text['settings.timelapseNote']} />
      </SettingSection>
    </>
  );
}

/** The window's iso switches, which live for the run only and show here beside the stored iso settings. */
export interface IsoViewToggles {
  showIsoGuide: boolean;
  onToggleIsoGuide: () => void;
  isoSnap: boolean;
  onToggleIsoSnap: () => void;
}

/** The Isometric category: the solid tool, the guide and the line snap. */
export function IsoPane({ showIsoGuide, onToggleIsoGuide, isoSnap, onToggleIsoSnap }: IsoViewToggles) {
  const text = useUiText();
  return (
    <>
      <SettingSection title={text['settings.isoToolSection']}>
        <SettingCheckbox label={text['settings.isoEnabled']} settingKey="iso.enabled" note={text['settings.isoEnabledNote']} />
      </SettingSection>
      <SettingSection title={text['settings.isoGuideSection']}>
        <ViewToggleCheckbox
          name="isoGuide"
          label={text['settings.isoGuideShow']}
          note={text['settings.isoGuideShowNote']}
          checked={showIsoGuide}
          onToggle={onToggleIsoGuide}
        />
        <SettingNumber label={text['settings.isoTileW']} settingKey="iso.guide.tileW" min={2} max={128} />
        <SettingNumber label={text['settings.isoRatioW']} settingKey="iso.guide.ratioW" min={1} max={8} />
        <SettingNumber label={text['settings.isoRatioH']} settingKey="iso.guide.ratioH" min={1} max={8} />
        <SettingAutoColor label={text['settings.isoColor']} settingKey="iso.guide.color" />
        <SettingNumber label={text['settings.isoMinZoom']} settingKey="iso.guide.minZoom" min={1} max={40} />
      </SettingSection>
      <SettingSection title={text['settings.isoSnapSection']}>
        <ViewToggleCheckbox name="isoSnap" label={text['menu.view.isoSnap']} note={text['settings.isoSnapShowNote']} checked={isoSnap} onToggle={onToggleIsoSnap} />
        <SettingSelect
          label={text['settings.isoSnapMode']}
          settingKey="iso.snap.mode"
          options={[
            { value: 'auto', label: text['settings.isoSnapModeAuto'] },
            { value: 'fixed', label: text['settings.isoSnapModeFixed'] },
          ]}
        />
        <SettingText label={text['settings.isoLinePattern']} settingKey="iso.snap.pattern" />
        <SettingNumber label={text['settings.isoSnapDegrees']} settingKey="iso.snap.degrees" min={1} max={45} />
        <SettingNote>{text['settings.isoSnapNote']}</SettingNote>
      </SettingSection>
    </>
  );
}

/** The Color category: the picker's starting mode. */
export function ColorPane() {
  const text = useUiText();
  return (
    <SettingSelect
      label={text['settings.pickerMode']}
      settingKey="picker.mode"
      options={[
        { value: 'okhsl', label: 'OKHSL' },
        { value: 'hsv', label: 'HSV' },
        { value: 'rgb', label: 'RGB' },
      ]}
    />
  );
}
