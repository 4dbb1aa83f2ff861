package com.vivo.mobilead.unified.base;

public class AdParams {
    private final String positionId;
    private final String wxAppid;
    private final int refreshIntervalSeconds;

    private AdParams(Builder b) {
        positionId = b.positionId;
        wxAppid = b.wxAppid;
        refreshIntervalSeconds = b.refreshIntervalSeconds;
    }

    public String getPositionId() {
        return positionId;
    }

    public String getWxAppid() {
        return wxAppid;
    }

    public int getRefreshIntervalSeconds() {
        return refreshIntervalSeconds;
    }

    /** Whether a request can be made with these parameters at all. */
    public VivoAdError check() {
        if (positionId == null || positionId.isEmpty()) return new VivoAdError(402130, "广告位ID为空");
        return null;
    }

    public static class Builder {
        private final String positionId;
        private String wxAppid = "";
        private int refreshIntervalSeconds = 0;

        public Builder(String positionId) {
            this.positionId = positionId;
        }

        public Builder setWxAppid(String id) {
            wxAppid = id == null ? "" : id;
            return this;
        }

        public Builder setRefreshIntervalSeconds(int seconds) {
            refreshIntervalSeconds = seconds;
            return this;
        }

        public AdParams build() {
            return new AdParams(this);
        }
    }
}
