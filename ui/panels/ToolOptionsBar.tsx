import { Layers, SquareDashed, SquaresIntersect, SquaresSubtract, SquaresUnite } from 'lucide-react';
import { Fragment, useRef, useState, type ReactNode } from 'react';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';
import type { ShadeFlash } from '../editor/feedbackNotices';
import { isBrushTool } from '../editor/toolTables';
import { useUiText } from '../editor/uiLanguage';
import { BrushShapeGroup, BrushSizeGroup } from './BrushOptions';
import { CellGlyph } from './CellGlyph';
import { CustomBrushPopover, type BrushFiles } from './CustomBrushPopover';
import {
  activeRampOf,
  AlphaChoice,
  DitherBackgroundChoice,
  DitherPatternChoice,
  InkChoice,
  ShadeDirection,
  shownInk,
} from './InkOptions';
import { IsoChamferGroup, IsoEdgesToggle, IsoKindGroup, IsoRatioGroup } from './IsoShapeOptions';
import { SymmetryGroup, TileGroup, TileScopeGroup } from './MirrorTileOptions';
import { ChoiceGroup, OptionGroupBox, ToggleOption } from './optionControls';
import { StairGroup } from './StairOptions';
import { TextFontGroup, TextInputGroup, TextLeadingGroup, TextScaleGroup, TextSpacingGroup } from './TextToolOptions';
import { toolName } from './toolLabels';
import { toolInkGroups, toolOptionGroups, type OptionGroupId } from './toolOptionGroups';
import { toolOptionReadings, type TextToolOptions, type ToolOptionsSource } from './toolOptionsSource';
import styles from './ToolOptionsBar.module.css';
import { toolTable } from './toolTable';

export interface ToolOptionsBarProps {
  tool: string;
  editor: ToolOptionsSource;
  /** Whether lines snap to stairs (kept by the root, not stored). */
  stairSnap: boolean;
  onStairSnapChange: (on: boolean) => void;
  textOptions: TextToolOptions;
  onTextOptionsChange: (patch: Partial<TextToolOptions>) => void;
  /** Characters of the text to stamp that the chosen font lacks. */
  missingCharacters: readonly string[];
  /** The side a shade stroke found no further step on; each new signal carries a new nonce. */
  shadeFlash?: ShadeFlash | null;
  /** After the user picks a shade direction. */
  onShadeDirChosen?: () => void;
  /** The custom-brush library's PNG import and export; without them the buttons are left out. */
  brushFiles?: BrushFiles;
}

/** The five glyph cells of the pixel-perfect toggle: the anti-diagonal of 5 × 5. */
const pixelPerfectCells: [number, number][] = [
  [4, 0],
  [3, 1],
  [2, 2],
  [1, 3],
  [0, 4],
];

/**
 * The strip above the canvas with the options of the current tool. It keeps nothing but its
 * popup's state: every option lives in the editor's tool preferences, the settings or the root,
 * and each control changes it there. It renders again only when one of the values it reads from
 * the editor (`toolOptionReadings`) or its other inputs change, not with every change of the
 * editor's state.
 */
export function ToolOptionsBar(props: ToolOptionsBarProps) {
  const { editor } = props;
  return <ToolOptionsBarShown {...props} readings={toolOptionReadings.map((name) => editor[name])} />;
}

const ToolOptionsBarShown = memoWithLatestHandlers(function ToolOptionsBarView(props: ToolOptionsBarProps & { readings: readonly unknown[] }) {
  const { tool, editor } = props;
  const text = useUiText();
  const [popoverOpen, setPopoverOpen] = useState(false);
  const customButtonRef = useRef<HTMLButtonElement>(null);
  // Leaving the pen closes the library; coming back does not reopen it.
  if (tool !== 'pen' && popoverOpen) setPopoverOpen(false);

  const inkGroup = toolInkGroups.get(tool);
  const dithering = inkGroup !== undefined && shownInk(editor, inkGroup) === 'dither';
  const ramp = activeRampOf(editor);

  const render = (option: OptionGroupId): ReactNode => {
    switch (option) {
      case 'name':
        return (
          toolTable.some((candidate) => candidate.id === tool) && (
            <span className={styles.toolName} data-option="name">
              {toolName(text, tool)}
            </span>
          )
        );
      case 'brushShape':
        return (
          isBrushTool(tool) && (
            <BrushShapeGroup
              tool={tool}
              editor={editor}
              popoverOpen={popoverOpen}
              onTogglePopover={() => setPopoverOpen((open) => !open)}
              customButtonRef={customButtonRef}
            />
          )
        );
      case 'brushSize':
        return isBrushTool(tool) && editor.brushes[tool].kind !== 'custom' && <BrushSizeGroup tool={tool} editor={editor} />;
      case 'ink':
        return inkGroup && <InkChoice group={inkGroup} editor={editor} />;
      case 'shadeDir':
        return (
          inkGroup === 'pen' &&
          shownInk(editor, 'pen') === 'shade' && (
            <ShadeDirection
              key={props.shadeFlash?.nonce}
              editor={editor}
              shake={props.shadeFlash?.side ?? null}
              onChosen={props.onShadeDirChosen}
            />
          )
        );
      case 'ditherPattern':
        return dithering && <DitherPatternChoice editor={editor} />;
      case 'ditherBg':
        return dithering && <DitherBackgroundChoice editor={editor} />;
      case 'alpha':
        return <AlphaChoice editor={editor} />;
      case 'pixelPerfect':
        return (
          <OptionGroupBox option="pixelPerfect">
            <ToggleOption
              pressed={editor.pixelPerfect}
              title={text['tool.pixelPerfect.title']}
              aria-label={text['tool.pixelPerfect.label']}
              onChange={(on) => editor.setPixelPerfect(on)}
            >
              <CellGlyph cells={pixelPerfectCells} columns={5} rows={5} size={14} />
            </ToggleOption>
          </OptionGroupBox>
        );
      case 'symmetry':
        return <SymmetryGroup editor={editor} />;
      case 'tile':
        return <TileGroup editor={editor} />;
      case 'tileScope':
        return editor.tile !== null && <TileScopeGroup />;
      case 'fillAllLayers':
        return (
          <OptionGroupBox option="fillAllLayers">
            <ToggleOption
              pressed={editor.fillSampleAllLayers}
              title={text['tool.fill.allLayersTitle']}
              onChange={(on) => editor.setFillSampleAllLayers(on)}
            >
              {text['tool.fill.allLayers']}
            </ToggleOption>
          </OptionGroupBox>
        );
      case 'lassoFillMode':
      case 'lassoSelectMode': {
        const fill = option === 'lassoFillMode';
        return (
          <OptionGroupBox option={option}>
            <ChoiceGroup
              ariaLabel={text['lassoFill.mode']}
              chosen={fill ? editor.lassoFillMode : editor.lassoSelectMode}
              onChoose={(mode) => (fill ? editor.setLassoFillMode(mode) : editor.setLassoSelectMode(mode))}
              choices={[
                { value: 'freehand' as const, label: text['lassoFill.freehand'], title: text['lassoFill.freehandHint'] },
                { value: 'polygon' as const, label: text['lassoFill.polygon'], title: text['lassoFill.polygonHint'] },
              ]}
            />
          </OptionGroupBox>
        );
      }
      case 'gradientSource':
        return (
          <OptionGroupBox option="gradientSource">
            <ChoiceGroup
              ariaLabel={text['tool.gradient.sourceAria']}
              chosen={ramp ? editor.gradientOpts.source : 'fgbg'}
              onChoose={(source) => editor.setGradientOpts({ source })}
              choices={[
                { value: 'fgbg' as const, label: text['tool.gradient.fgbg'], title: text['tool.gradient.fgbgTitle'] },
                {
                  value: 'ramp' as const,
                  label: (
                    <>
                      {ramp && <span className={styles.chip} style={{ background: ramp.colors[0] }} />}
                      {ramp && <span className={styles.chip} style={{ background: ramp.colors[ramp.colors.length - 1] }} />}
                      {text['tool.gradient.ramp']}
                    </>
                  ),
                  title: ramp ? text['tool.gradient.rampTitle'](ramp.name) : text['tool.gradient.needRamp'],
                  disabled: !ramp,
                },
              ]}
            />
          </OptionGroupBox>
        );
      case 'gradientBands':
      case 'gradientReverse': {
        const bands = option === 'gradientBands';
        return (
          <OptionGroupBox option={option}>
            <ToggleOption
              pressed={bands ? editor.gradientOpts.bands : editor.gradientOpts.reverse}
              title={text[bands ? 'tool.gradient.bandsTitle' : 'tool.gradient.reverseTitle']}
              onChange={(on) => editor.setGradientOpts(bands ? { bands: on } : { reverse: on })}
            >
              {text[bands ? 'tool.gradient.bands' : 'tool.gradient.reverse']}
            </ToggleOption>
          </OptionGroupBox>
        );
      }
      case 'text':
      case 'textFont':
      case 'textScale':
      case 'textSpacing':
      case 'textLeading': {
        const Group = textGroups[option];
        return <Group options={props.textOptions} onChange={props.onTextOptionsChange} missing={props.missingCharacters} />;
      }
      case 'isoKind':
        return <IsoKindGroup editor={editor} />;
      case 'isoRatio':
        return <IsoRatioGroup editor={editor} />;
      case 'isoEdges':
        return <IsoEdgesToggle editor={editor} />;
      case 'isoChamfer':
        return editor.isoShapeKind === 'cube' && <IsoChamferGroup editor={editor} />;
      case 'selectionMode':
        return (
          <OptionGroupBox option="selectionMode">
            <ChoiceGroup
              icon
              ariaLabel={text['tool.select.modeAria']}
              chosen={editor.selectionMode}
              onChoose={(mode) => editor.setSelectionMode(mode)}
              choices={[
                { value: 'new' as const, label: <SquareDashed size={14} />, title: text['tool.select.modeNew'], ariaLabel: text['tool.select.modeNew'] },
                { value: 'add' as const, label: <SquaresUnite size={14} />, title: text['tool.select.modeAdd'], ariaLabel: text['tool.select.modeAdd'] },
                {
                  value: 'subtract' as const,
                  label: <SquaresSubtract size={14} />,
                  title: text['tool.select.modeSubtract'],
                  ariaLabel: text['tool.select.modeSubtract'],
                },
                {
                  value: 'intersect' as const,
                  label: <SquaresIntersect size={14} />,
                  title: text['tool.select.modeIntersect'],
                  ariaLabel: text['tool.select.modeIntersect'],
                },
              ]}
            />
          </OptionGroupBox>
        );
      case 'wandContiguous':
        return (
          <OptionGroupBox option="wandContiguous">
            <ToggleOption
              pressed={editor.wandContiguous}
              title={text['tool.selectWand.contiguousTitle']}
              onChange={(on) => editor.setWandContiguous(on)}
            >
              {text['tool.selectWand.contiguous']}
            </ToggleOption>
          </OptionGroupBox>
        );
      case 'wandAllLayers':
        return (
          <OptionGroupBox option="wandAllLayers">
            <ToggleOption
              pressed={editor.wandSampleAllLayers}
              title={text['tool.selectWand.allLayersTitle']}
              onChange={(on) => editor.setWandSampleAllLayers(on)}
            >
              {text['tool.selectWand.allLayers']}
            </ToggleOption>
          </OptionGroupBox>
        );
      case 'moveScope':
        return (
          <OptionGroupBox option="moveScope">
            <Layers size={14} aria-hidden="true" />
            <ChoiceGroup
              ariaLabel={text['tool.move.scopeAria']}
              chosen={editor.moveScope}
              onChoose={(scope) => editor.setMoveScope(scope)}
              choices={[
                { value: 'active' as const, label: text['tool.move.scopeActive'], title: text['tool.move.scopeActiveTitle'] },
                { value: 'all' as const, label: text['tool.move.scopeAll'], title: text['tool.move.scopeAllTitle'] },
                { value: 'auto' as const, label: text['tool.move.scopeAuto'], title: text['tool.move.scopeAutoTitle'] },
              ]}
            />
          </OptionGroupBox>
        );
      case 'stairs':
        return <StairGroup snapping={props.stairSnap} onSnappingChange={props.onStairSnapChange} />;
      case 'shapeOutline':
        return (
          <OptionGroupBox option="shapeOutline">
            <ToggleOption pressed={editor.shapeOutline} title={text['tool.shape.outlineTitle']} onChange={(on) => editor.setShapeOutline(on)}>
              {text['tool.shape.outline']}
            </ToggleOption>
          </OptionGroupBox>
        );
    }
  };

  const shown = (toolOptionGroups.get(tool) ?? []).map((option) => [option, render(option)] as const).filter(([, node]) => node);
  return (
    <div className={styles.bar} data-tool={tool}>
      {shown.map(([option, node], index) => (
        <Fragment key={option}>
          {index > 0 && <div className={styles.divider} />}
          {node}
        </Fragment>
      ))}
      {popoverOpen && tool === 'pen' && (
        <CustomBrushPopover
          editor={editor}
          anchorRef={customButtonRef}
          onClose={() => setPopoverOpen(false)}
          files={props.brushFiles}
        />
      )}
    </div>
  );
});

const textGroups = {
  text: TextInputGroup,
  textFont: TextFontGroup,
  textScale: TextScaleGroup,
  textSpacing: TextSpacingGroup,
  textLeading: TextLeadingGroup,
} as const;
