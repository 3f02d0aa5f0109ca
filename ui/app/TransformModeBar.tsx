import type { EditorApi } from '../editor/editorApi';
import { useSettings } from '../editor/settingsContext';
import { quadScalePercent } from '../core/raster/quadGeometry';
import { SegmentButton } from '../panels/SegmentedControl';
import type { UiTextTable } from '../resources/uiTextCatalog';
import {
  ModeBar,
  ModeBarButton,
  ModeBarDim,
  ModeBarGroup,
  ModeBarReadout,
  ModeBarSegmented,
  ModeBarStepper,
} from '../stage/ModeBar';

/** The cel range chosen in the timeline, which the keyframe button turns into a tween span. */
export interface CelRange {
  layerIds: readonly string[];
  frameIds: readonly string[];
}

export interface TransformModeBarProps {
  editor: EditorApi;
  text: UiTextTable;
  onApply: () => void;
  onCancel: () => void;
  /** Keeps the deformation as a saved deformer. */
  onSave: () => void;
  inbetweenCount: number;
  onInbetweenCountChange: (count: number) => void;
  /** The timeline's cel range, when it has one. */
  celRange?: CelRange | null;
  onKeyframe?: () => void;
}

const jitterTargets = [
  ['all', 'warp.jitterTargetAll', 'warp.jitterTargetAllHint'],
  ['noOutline', 'warp.jitterTargetNoOutline', 'warp.jitterTargetNoOutlineHint'],
  ['texture', 'warp.jitterTargetTexture', 'warp.jitterTargetTextureHint'],
] as const;
const jitterGrains = [1, 2, 4] as const;
const largestSeed = 2_147_483_646;

/** The kind's name in the bar. */
function modeName(text: UiTextTable, kind: string | null): string {
  if (kind === 'puppet') return text['bar.modePuppet'];
  if (kind === 'mesh') return text['bar.modeMesh'];
  if (kind === 'bezierMesh') return text['bar.modeBezierMesh'];
  return text['bar.modeFreeTransform'];
}

/** The bar of a running transform session: its size readout, mesh controls, randomising and tween buttons. */
export function TransformModeBar(props: TransformModeBarProps) {
  const { editor, text, celRange } = props;
  const { settings, setSetting } = useSettings();
  const kind = editor.transformKind;
  const corners = editor.transformCorners;
  const source = editor.transformSrcCorners;
  const mesh = editor.meshData;
  const jitterOn = settings['warp.jitter'];
  const scale = corners && source ? quadScalePercent(corners, source) : null;
  const showTween = editor.transformTweenId === null && !editor.transformTweenPending && editor.transformTargetCount === 1;
  const keyframeReady = celRange !== null && celRange !== undefined && celRange.layerIds.length === 1 && celRange.frameIds.length >= 2;

  return (
    <ModeBar
      mode={modeName(text, kind)}
      data-commit-shield=""
      data-session-bar="transform"
      actions={
        <>
          <ModeBarButton variant="ghost" onClick={props.onSave}>
            {text['menu.file.save']}
          </ModeBarButton>
          <ModeBarButton onClick={props.onCancel}>{text['dialog.common.cancel']}</ModeBarButton>
          <ModeBarButton variant="primary" onClick={props.onApply}>
            {text['dialog.common.apply']}
          </ModeBarButton>
        </>
      }
    >
      {scale && (
        <ModeBarGroup>
          <ModeBarReadout
            items={[
              ['W', `${Math.round(scale.w)}%`],
              ['H', `${Math.round(scale.h)}%`],
              ['∠', `${scale.angle.toFixed(1)}°`],
            ]}
          />
        </ModeBarGroup>
      )}
      {mesh && (
        <ModeBarGroup>
          <ModeBarButton
            variant="toggle"
            active={kind === 'bezierMesh'}
            title={kind === 'bezierMesh' ? text['warp.handlesHideHint'] : text['warp.handlesShowHint']}
            onClick={() => editor.setMeshHandles(kind !== 'bezierMesh')}
          >
            {text['warp.handles']}
          </ModeBarButton>
          <span title={text['warp.meshDivHint']}>{text['warp.cols']}</span>
          <ModeBarStepper
            value={mesh.cols}
            min={1}
            max={8}
            decrementLabel={text['warp.colsDown']}
            incrementLabel={text['warp.colsUp']}
            onChange={(cols) => editor.setMeshDivisions(cols, mesh.rows)}
          />
          <span title={text['warp.meshDivHint']}>{text['warp.rows']}</span>
          <ModeBarStepper
            value={mesh.rows}
            min={1}
            max={8}
            decrementLabel={text['warp.rowsDown']}
            incrementLabel={text['warp.rowsUp']}
            onChange={(rows) => editor.setMeshDivisions(mesh.cols, rows)}
          />
        </ModeBarGroup>
      )}
      <ModeBarGroup>
        <ModeBarButton
          variant="toggle"
          active={jitterOn}
          title={text['warp.jitterHint']}
          onClick={() => setSetting('warp.jitter', !jitterOn)}
        >
          {text['warp.jitter']}
        </ModeBarButton>
        <ModeBarDim off={!jitterOn}>
          <span title={text['warp.jitterStrengthHint']}>{text['warp.jitterStrength']}</span>
          <ModeBarStepper
            value={settings['warp.jitterStrength']}
            min={10}
            max={100}
            step={10}
            unit="%"
            decrementLabel={text['warp.jitterStrengthDown']}
            incrementLabel={text['warp.jitterStrengthUp']}
            onChange={(value) => setSetting('warp.jitterStrength', Math.min(100, Math.max(10, Math.round(value))))}
          />
        </ModeBarDim>
      </ModeBarGroup>
      <ModeBarGroup label={text['warp.jitterTarget']}>
        <ModeBarDim off={!jitterOn}>
          <ModeBarSegmented>
            {jitterTargets.map(([value, label, hint]) => (
              <SegmentButton
                key={value}
                active={settings['warp.jitterTarget'] === value}
                title={text[hint]}
                onClick={() => setSetting('warp.jitterTarget', value)}
              >
                {text[label]}
              </SegmentButton>
            ))}
          </ModeBarSegmented>
        </ModeBarDim>
      </ModeBarGroup>
      <ModeBarGroup label={<span title={text['warp.jitterGrainHint']}>{text['warp.jitterGrainShort']}</span>}>
        <ModeBarDim off={!jitterOn}>
          <ModeBarSegmented aria-label={text['warp.jitterGrain']}>
            {jitterGrains.map((grain) => (
              <SegmentButton
                key={grain}
                active={settings['warp.jitterGrain'] === grain}
                onClick={() => setSetting('warp.jitterGrain', grain)}
              >
                {grain}
              </SegmentButton>
            ))}
          </ModeBarSegmented>
          <ModeBarButton
            title={text['warp.jitterReseedHint']}
            onClick={() => setSetting('warp.jitterSeed', 1 + Math.floor(Math.random() * largestSeed))}
          >
            {text['warp.jitterReseed']}
          </ModeBarButton>
        </ModeBarDim>
      </ModeBarGroup>
      {showTween && (
        <ModeBarGroup label={text['warp.tweenGroup']}>
          <span title={text['warp.inbetweenCountHint']}>
            <ModeBarStepper
              value={props.inbetweenCount}
              min={1}
              max={48}
              decrementLabel={text['warp.inbetweenDown']}
              incrementLabel={text['warp.inbetweenUp']}
              onChange={(count) => props.onInbetweenCountChange(Math.min(48, Math.max(1, Math.round(count))))}
            />
          </span>
          <ModeBarButton onClick={() => editor.generateInbetweens(props.inbetweenCount)}>
            {text['warp.inbetween']}
          </ModeBarButton>
          <ModeBarButton
            disabled={!keyframeReady}
            title={keyframeReady ? text['warp.keyframeHintReady'] : text['warp.keyframeHintNeedRange']}
            onClick={props.onKeyframe}
          >
            {text['warp.keyframe']}
          </ModeBarButton>
        </ModeBarGroup>
      )}
    </ModeBar>
  );
}
