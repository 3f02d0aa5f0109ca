import { parseHexColor, unpackRgba } from '../core/document/color';
import { rampDarkEnd } from '../core/document/colorRamp';
import { ditherPatternIds, ditherPatterns, ditherTileHit, type DitherPatternId } from '../core/raster/ditherPatterns';
import type { ShadeSide } from '../editor/feedbackNotices';
import type { InkGroup } from '../editor/inkPreferences';
import { useUiText } from '../editor/uiLanguage';
import { CellGlyph } from './CellGlyph';
import { ChoiceGroup, OptionGroupBox } from './optionControls';
import type { ToolOptionsSource } from './toolOptionsSource';
import styles from './ToolOptionsBar.module.css';

/** The ramp shading and ramp gradients use: its name and colours, or null. */
export interface ActiveRamp {
  name: string;
  colors: readonly string[];
}

export function activeRampOf(editor: ToolOptionsSource): ActiveRamp | null {
  return editor.ramps.find((ramp) => ramp.id === editor.activeRampId) ?? null;
}

/** The ink a group's controls show: shade only with a ramp to shade along, blend shows as solid. */
export function shownInk(editor: ToolOptionsSource, group: InkGroup): 'solid' | 'dither' | 'shade' {
  const ink = editor.inks[group];
  if (ink === 'dither') return 'dither';
  if (ink === 'shade' && activeRampOf(editor)) return 'shade';
  return 'solid';
}

export function InkChoice({ group, editor }: { group: InkGroup; editor: ToolOptionsSource }) {
  const text = useUiText();
  const ramp = activeRampOf(editor);
  const shade = {
    value: 'shade' as const,
    label: text['tool.shade.label'],
    title: ramp ? text['tool.shade.hint'](ramp.name) : text['tool.shade.needRamp'],
    disabled: !ramp,
  };
  return (
    <OptionGroupBox option="ink" label={text['tool.ink.label']}>
      <ChoiceGroup
        ariaLabel={text['tool.ink.aria']}
        chosen={shownInk(editor, group)}
        onChoose={(ink) => editor.setToolInk(group, ink)}
        choices={[
          { value: 'solid' as const, label: text['tool.ink.solid'], title: text['tool.ink.solidTitle'] },
          ...(group === 'pen' ? [shade] : []),
          { value: 'dither' as const, label: text['tool.ink.dither'], title: text['tool.ink.ditherTitle'] },
        ]}
      />
    </OptionGroupBox>
  );
}

/** Darker and Lighter, each with the chip of the ramp end it steps toward. */
export function ShadeDirection({
  editor,
  shake,
  onChosen,
}: {
  editor: ToolOptionsSource;
  shake: ShadeSide | null;
  onChosen?: () => void;
}) {
  const text = useUiText();
  const ramp = activeRampOf(editor);
  if (!ramp) return null;
  const first = ramp.colors[0];
  const last = ramp.colors[ramp.colors.length - 1];
  const [dark, light] = rampDarkEnd(ramp.colors) === 'front' ? [first, last] : [last, first];
  const chip = (color: string) => <span className={styles.chip} style={{ background: color }} />;
  return (
    <OptionGroupBox option="shadeDir" label={text['tool.shade.dir']}>
      <ChoiceGroup
        ariaLabel={text['tool.shade.dirAria']}
        chosen={editor.shadeDir}
        onChoose={(direction) => {
          editor.setShadeDir(direction);
          onChosen?.();
        }}
        choices={[
          {
            value: 'darker' as const,
            label: (
              <span className={shake === 'dark' ? styles.shake : undefined}>
                − {chip(dark)} {text['tool.shade.darker']}
              </span>
            ),
            title: text['tool.shade.darkerTitle'](ramp.name),
            ariaLabel: text['tool.shade.darker'],
          },
          {
            value: 'lighter' as const,
            label: (
              <span className={shake === 'light' ? styles.shake : undefined}>
                {text['tool.shade.lighter']} {chip(light)} ＋
              </span>
            ),
            title: text['tool.shade.lighterTitle'](ramp.name),
            ariaLabel: text['tool.shade.lighter'],
          },
        ]}
      />
    </OptionGroupBox>
  );
}

/** The cells of an 8 × 6 patch that a dither pattern covers. */
function ditherGlyphCells(pattern: DitherPatternId): [number, number][] {
  const tile = ditherPatterns.get(pattern);
  const cells: [number, number][] = [];
  for (let y = 0; y < 6; y++) for (let x = 0; x < 8; x++) if (tile && ditherTileHit(tile, x, y)) cells.push([x, y]);
  return cells;
}

export function DitherPatternChoice({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  return (
    <OptionGroupBox option="ditherPattern">
      <ChoiceGroup
        icon
        ariaLabel={text['tool.ink.patternAria']}
        chosen={editor.ditherPattern}
        onChoose={(pattern) => editor.setDitherPattern(pattern)}
        choices={ditherPatternIds.map((pattern) => ({
          value: pattern,
          label: <CellGlyph cells={ditherGlyphCells(pattern)} columns={8} rows={6} />,
          title: text[`tool.ink.pattern.${pattern}`],
          ariaLabel: text[`tool.ink.pattern.${pattern}`],
        }))}
      />
    </OptionGroupBox>
  );
}

export function DitherBackgroundChoice({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  return (
    <OptionGroupBox option="ditherBg">
      <ChoiceGroup
        ariaLabel={text['tool.ink.bgAria']}
        chosen={editor.ditherBg}
        onChoose={(background) => editor.setDitherBg(background)}
        choices={[
          { value: 'transparent' as const, label: text['tool.ink.bgTransparent'], title: text['tool.ink.bgTransparentTitle'] },
          { value: 'bg' as const, label: text['tool.ink.bgColor'], title: text['tool.ink.bgColorTitle'] },
        ]}
      />
    </OptionGroupBox>
  );
}

/** Replace or Mix: open only while the foreground colour is partly transparent. */
export function AlphaChoice({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  const alpha = unpackRgba(parseHexColor(editor.currentColor)).a;
  const enabled = alpha > 0 && alpha < 255;
  const blocked = enabled ? undefined : text['tool.blend.needAlpha'];
  return (
    <OptionGroupBox option="alpha" label={text['tool.blend.label']}>
      <ChoiceGroup<'solid' | 'blend'>
        ariaLabel={text['tool.blend.aria']}
        chosen={editor.inks.pen === 'blend' ? 'blend' : 'solid'}
        onChoose={(ink) => editor.setToolInk('pen', ink)}
        choices={[
          { value: 'solid' as const, label: text['tool.blend.replace'], title: blocked ?? text['tool.blend.replaceTitle'], disabled: !enabled },
          { value: 'blend' as const, label: text['tool.blend.mix'], title: blocked ?? text['tool.blend.mixTitle'], disabled: !enabled },
        ]}
      />
    </OptionGroupBox>
  );
}
