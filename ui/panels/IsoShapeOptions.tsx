import { isoRatios } from '../core/raster/normalizeIsoShape';
import { useSettings } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import { NumberStepper } from './NumberStepper';
import { chamferForRatioWidth } from './optionArithmetic';
import { ChoiceGroup, OptionGroupBox, ToggleOption } from './optionControls';
import type { ToolOptionsSource } from './toolOptionsSource';

export function IsoKindGroup({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  return (
    <OptionGroupBox option="isoKind">
      <ChoiceGroup
        ariaLabel={text['tool.isoShape.shapeAria']}
        chosen={editor.isoShapeKind}
        onChoose={(kind) => editor.setIsoShapeKind(kind)}
        choices={[
          { value: 'cube' as const, label: text['tool.isoShape.cube'] },
          { value: 'cylinder' as const, label: text['tool.isoShape.cylinder'] },
          { value: 'cone' as const, label: text['tool.isoShape.cone'] },
        ]}
      />
    </OptionGroupBox>
  );
}

/**
 * The isometric ratio, shared with the guide's settings. A new ratio moves the chamfer to the
 * nearest whole number of the new width's steps.
 */
export function IsoRatioGroup({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  const { settings, setSetting } = useSettings();
  const ratioW = settings['iso.guide.ratioW'];
  const ratioH = settings['iso.guide.ratioH'];
  const choose = ([w, h]: readonly [number, number]) => {
    setSetting('iso.guide.ratioW', w);
    setSetting('iso.guide.ratioH', h);
    const chamfer = chamferForRatioWidth(editor.isoShapeChamfer, w);
    if (chamfer !== editor.isoShapeChamfer) editor.setIsoShapeChamfer(chamfer);
  };
  const chosen = isoRatios.find(([w, h]) => w === ratioW && h === ratioH) ?? null;
  return (
    <OptionGroupBox option="isoRatio" label={text['tool.isoShape.ratioLabel']}>
      <ChoiceGroup
        ariaLabel={text['tool.isoShape.ratioAria']}
        chosen={chosen}
        onChoose={choose}
        choices={isoRatios.map((ratio) => ({
          value: ratio,
          label: `${ratio[0]}:${ratio[1]}`,
          title: text['tool.isoShape.ratioTitle'](`${ratio[0]}:${ratio[1]}`),
        }))}
      />
    </OptionGroupBox>
  );
}

export function IsoEdgesToggle({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  return (
    <OptionGroupBox option="isoEdges">
      <ToggleOption pressed={editor.isoShapeEdges} title={text['tool.isoShape.edgesTitle']} onChange={(on) => editor.setIsoShapeEdges(on)}>
        {text['tool.isoShape.edges']}
      </ToggleOption>
    </OptionGroupBox>
  );
}

/** The cube's chamfer, stepped by the ratio's width (the bar shows it for the cube only). */
export function IsoChamferGroup({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  const { settings } = useSettings();
  return (
    <OptionGroupBox option="isoChamfer" label={text['tool.isoShape.chamfer']}>
      <span title={text['tool.isoShape.chamferTitle']}>
        <NumberStepper
          size="sm"
          value={editor.isoShapeChamfer}
          min={0}
          max={64}
          step={settings['iso.guide.ratioW']}
          unit="px"
          decrementLabel={text['tool.isoShape.chamferDown']}
          incrementLabel={text['tool.isoShape.chamferUp']}
          onChange={(chamfer) => editor.setIsoShapeChamfer(chamfer)}
        />
      </span>
    </OptionGroupBox>
  );
}
